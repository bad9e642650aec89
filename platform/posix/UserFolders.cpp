// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of the user's settings folder: the XDG rules, with the password database standing in for $HOME.
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace vorlund::platform {

namespace {

// The current user's home folder as the password database gives it; empty when it has no entry.
QByteArray PasswordDatabaseHome()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

// $HOME, or without it the user's entry in the password database, as the C library and the shell find it.
QString HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return QFile::decodeName(home);
    return QFile::decodeName(PasswordDatabaseHome());
}

} // namespace

QString UserSettingsFolder()
{
    const QString configHome = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome) + QLatin1String("/Vorlund");
    const QString home = HomeFolder();
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + QLatin1String("/.config/Vorlund"));
}

std::string FilePathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FilePathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace vorlund::platform
