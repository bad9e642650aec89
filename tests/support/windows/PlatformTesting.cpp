// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of what tests need of the system (PlatformTesting.h).
#include "tests/support/PlatformTesting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>

#include <windows.h>

namespace vorlund::system_testing {

namespace {

std::wstring Wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Hands a message to the native event filters as Qt's window procedure does.
void Tell(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    qintptr result = 0;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->filterNativeEvent(QByteArrayLiteral("windows_generic_MSG"), &msg, &result);
}

} // namespace

std::vector<TSpecialFile> MakeSpecialFiles(const QString& folder)
{
    const QString subfolder = QDir(folder).filePath(QStringLiteral("folder"));
    QDir().mkpath(subfolder);
    // Each open of a pipe by a client takes one instance: enough for every open of a test.
    const QString pipe = QStringLiteral("//./pipe/vorlund-test-%1-%2")
                             .arg(GetCurrentProcessId())
                             .arg(reinterpret_cast<quintptr>(&folder));
    for (int instance = 0; instance < 32; ++instance)
        CreateNamedPipeW(Wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES,
                         4096, 4096, 0, nullptr);
    return {{"a folder", subfolder}, {"the NUL device", QStringLiteral("NUL")}, {"a named pipe", pipe}};
}

THeldFile::THeldFile(const QString& path)
    : handle_(reinterpret_cast<std::intptr_t>(
        CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
{
}

THeldFile::~THeldFile()
{
    if (IsHeld())
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool THeldFile::IsHeld() const
{
    return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

bool MakeSymbolicLink(const QString& target, const QString& link)
{
    if (CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        == 0)
        return false;
    // Only a link the system reports as one (a reparse point) is a link to the game: Wine 8 makes a link that its
    // own file listing reports as a plain file.
    const DWORD attributes = GetFileAttributesW(Wide(link).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return true;
    DeleteFileW(Wide(link).c_str());
    return false;
}

TUserSettingsFolderIn::TUserSettingsFolderIn(const QString& base)
    : wasSet_(qEnvironmentVariableIsSet("APPDATA")), was_(qgetenv("APPDATA"))
{
    qputenv("APPDATA", QDir::toNativeSeparators(base).toUtf8());
}

TUserSettingsFolderIn::~TUserSettingsFolderIn()
{
    wasSet_ ? qputenv("APPDATA", was_) : qunsetenv("APPDATA");
}

QString UnwritableFolder()
{
    return {};
}

void EndTheSession()
{
    Tell(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    Tell(WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
}

const char* SessionEndName()
{
    return "WM_ENDSESSION";
}

} // namespace vorlund::system_testing
