// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What only the POSIX form has: the umask read once and never changed, permission bits kept, the XDG rules with the
// password database, a signal that came before anything watched.
#include "platform/FileReplace.h"
#include "platform/NewFileMode.h"
#include "platform/SessionEnd.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund::platform {
namespace {

// Makes the file anew, or over the old one, as a save does.
bool Replace(const std::string& target)
{
    const TNewCopy copy = MakeCopyBeside(target);
    std::error_code error;
    return copy.handle != NoFileHandle && CloseFile(copy.handle, error) && PutCopyInPlace(copy.path, target, error);
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A new file takes its mode from the umask read once at start-up, and a save never changes the process's umask, not
// even for a moment: a thread that watches it meanwhile (as the kernel reports it) sees it unchanged. A file that
// exists keeps its own permission bits.
TEST(PosixFormTest, ANewFileTakesTheUmaskReadAtStartUpThatNoSaveChanges)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string name = QFile::encodeName(folder.filePath(QStringLiteral("Vorlund.ini"))).toStdString();
    const mode_t before = umask(027);
    RememberFileCreationMask();
    EXPECT_EQ(NewFileMode(), 0640u);
    std::atomic<bool> saving{true};
    std::atomic<int> looks{0}, changed{0};
    std::thread watcher([&] {
        while (saving) {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return;
            const QByteArray text = status.readAll();
            const qsizetype at = text.indexOf("\nUmask:");
            if (at >= 0 && text.mid(at + 7, 6).trimmed() != "0027")
                ++changed;
            ++looks;
        }
    });
    for (int save = 0; save < 200; ++save) {
        ::unlink(name.c_str());
        ASSERT_TRUE(Replace(name));
    }
    saving = false;
    watcher.join();
    EXPECT_EQ(ModeOf(name), 0640u) << "the mode of a new file under umask 027";
    EXPECT_EQ(umask(before), 027u) << "the umask after the saves";
    RememberFileCreationMask();
    EXPECT_GT(looks, 0) << "the watcher never read the umask";
    EXPECT_EQ(changed, 0) << "the umask changed during a save";

    ASSERT_EQ(chmod(name.c_str(), 0604), 0);
    ASSERT_TRUE(Replace(name));
    EXPECT_EQ(ModeOf(name), 0604u) << "the mode of a file that existed";
}

// The configuration folder as the XDG rules give it: an absolute XDG_CONFIG_HOME, else ~/.config; a relative
// XDG_CONFIG_HOME is ignored, and without HOME the home folder is the user's entry in the password database.
TEST(PosixFormTest, TheUserSettingsFolderFollowsTheXdgRules)
{
    struct TSaved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<TSaved> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
        saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const QString passwdHome = QFile::decodeName(user->pw_dir);
    const struct {
        const char* configHome; // nullptr: unset
        const char* home;       // nullptr: unset
        QString expected;
    } cases[] = {
        {"/x/cfg", "/home/u", QStringLiteral("/x/cfg/Vorlund")},
        {"/x/cfg/", nullptr, QStringLiteral("/x/cfg/Vorlund")},
        {nullptr, "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"cfg", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {"./cfg", "/home/u", QStringLiteral("/home/u/.config/Vorlund")},
        {nullptr, nullptr, passwdHome + QStringLiteral("/.config/Vorlund")},
        {"cfg", "", passwdHome + QStringLiteral("/.config/Vorlund")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.configHome ? c.configHome : "<unset>") + " " + (c.home ? c.home : "<unset>"));
        c.configHome ? qputenv("XDG_CONFIG_HOME", c.configHome) : qunsetenv("XDG_CONFIG_HOME");
        c.home ? qputenv("HOME", c.home) : qunsetenv("HOME");
        EXPECT_EQ(UserSettingsFolder(), QDir::cleanPath(c.expected));
    }
    for (const auto& [name, set, value] : saved)
        set ? qputenv(name, value) : qunsetenv(name);
}

// A logout signal that comes before anything watches is remembered, and the process lives on.
TEST(PosixFormTest, ASignalBeforeTheWindowIsRemembered)
{
    CatchSessionEnd();
    if (SessionEndedEarly() != nullptr)
        GTEST_SKIP() << "a signal came before, in another test of this process";
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    ASSERT_NE(SessionEndedEarly(), nullptr);
    EXPECT_STREQ(SessionEndedEarly(), "SIGHUP");
}

} // namespace
} // namespace vorlund::platform
