// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What only the Windows form has: a file held open that may not be replaced, %APPDATA%, "\" in paths, no umask, and
// WM_ENDSESSION acted on once and only when the session really ends.
#include "platform/FileReplace.h"
#include "platform/NewFileMode.h"
#include "platform/SessionEnd.h"
#include "platform/UserFolders.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace vorlund::platform {
namespace {

// A file another program holds open without letting it be deleted (an editor, a virus scanner): the copy cannot be
// put in its place, and the file stays as it was, its content and its name.
TEST(WindowsFormTest, AFileHeldOpenIsNotReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Form1]\r\n; old\r\n");
    }
    const HANDLE held = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TNewCopy copy = MakeCopyBeside(FilePathBytes(path));
    ASSERT_NE(copy.handle, NoFileHandle);
    std::error_code error;
    EXPECT_EQ(WriteSome(copy.handle, "[Form1]\r\n", 9, error), 9);
    EXPECT_TRUE(CloseFile(copy.handle, error));
    EXPECT_FALSE(PutCopyInPlace(copy.path, FilePathBytes(path), error));
    EXPECT_TRUE(error);
    RemoveCopy(copy.path);
    CloseHandle(held);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Form1]\r\n; old\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vorlund.ini")});
}

// "Vorlund" in %APPDATA%, written with "/"; the shell's roaming folder when the variable is unset or relative.
TEST(WindowsFormTest, TheUserSettingsFolderIsInAppData)
{
    const bool wasSet = qEnvironmentVariableIsSet("APPDATA");
    const QByteArray was = qgetenv("APPDATA");
    qunsetenv("APPDATA");
    const QString shells = UserSettingsFolder();
    EXPECT_TRUE(QDir::isAbsolutePath(shells)) << shells.toStdString();
    EXPECT_TRUE(shells.endsWith(QStringLiteral("/Vorlund"))) << shells.toStdString();
    const struct {
        const char* appData;
        QString expected;
    } cases[] = {
        {"C:\\Users\\u\\AppData\\Roaming", QStringLiteral("C:/Users/u/AppData/Roaming/Vorlund")},
        {"D:\\cfg\\", QStringLiteral("D:/cfg/Vorlund")},
        {"D:/cfg", QStringLiteral("D:/cfg/Vorlund")},
        {"cfg", shells},
        {"", shells},
    };
    for (const auto& c : cases) {
        qputenv("APPDATA", c.appData);
        EXPECT_EQ(UserSettingsFolder(), c.expected) << c.appData;
    }
    wasSet ? qputenv("APPDATA", was) : qunsetenv("APPDATA");
}

TEST(WindowsFormTest, PathsSplitAtEitherSeparator)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Games\\Vorlund\\Vorlund.ini", "C:\\Games\\Vorlund\\", "Vorlund.ini"},
        {"C:/Games/Vorlund/Vorlund.ini", "C:/Games/Vorlund/", "Vorlund.ini"},
        {"C:\\Games/Vorlund.ini", "C:\\Games/", "Vorlund.ini"},
    };
    for (const auto& c : cases) {
        const TPathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

// Windows has no umask: a new file gets read and write, its folder's access list deciding for whom.
TEST(WindowsFormTest, ANewFileGetsWhatWindowsGives)
{
    RememberFileCreationMask();
    EXPECT_EQ(NewFileMode(), 0666u);
    EXPECT_EQ(SessionEndedEarly(), nullptr);
}

// WM_ENDSESSION comes to each of the program's top-level windows: the end is told once. With wParam FALSE the end
// was called off, and WM_QUERYENDSESSION alone only asks: neither tells anything.
TEST(WindowsFormTest, OnlyTheSessionsConfirmedEndIsToldAndOnce)
{
    const auto tell = [](UINT message, WPARAM wParam) {
        MSG msg{};
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = ENDSESSION_LOGOFF;
        qintptr result = 0;
        return QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("windows_generic_MSG"), &msg,
                                                                       &result);
    };
    QObject owner;
    int told = 0;
    WatchSessionEnd(owner, [&told](const std::vector<const char*>& causes) {
        ASSERT_EQ(causes.size(), 1u);
        EXPECT_STREQ(causes.front(), "WM_ENDSESSION");
        ++told;
    });
    EXPECT_FALSE(tell(WM_QUERYENDSESSION, 0)) << "the query is left to its default answer";
    EXPECT_FALSE(tell(WM_ENDSESSION, FALSE));
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(tell(WM_ENDSESSION, TRUE)) << "Qt goes on with the message";
    EXPECT_FALSE(tell(WM_ENDSESSION, TRUE));
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace vorlund::platform
