// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of the user's settings folder: "Vorlund" in %APPDATA%, the roaming application data.
#include "platform/UserFolders.h"

#include <QDir>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace vorlund::platform {

namespace {

// The shell's roaming application data folder, with "/".
QString KnownRoamingFolder()
{
    PWSTR known = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(known));
    CoTaskMemFree(known);
    return folder;
}

} // namespace

QString UserSettingsFolder()
{
    QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (!QDir::isAbsolutePath(appData))
        appData = KnownRoamingFolder();
    if (!QDir::isAbsolutePath(appData))
        return {};
    return QDir::cleanPath(appData + QLatin1String("/Vorlund"));
}

std::string FilePathBytes(const QString& path)
{
    return path.toUtf8().toStdString();
}

QString FilePathText(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace vorlund::platform
