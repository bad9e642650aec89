// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The settings file under hostile conditions: FIFOs, devices and huge files under its name, writes that fail
// part-way or on a full disk, symbolic links, and the starting values beside an installed game.
#include "settings/SettingsFile.h"
#include "settings/SettingsStorage.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <future>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund {
namespace {

constexpr auto Checked = TStoredState::Checked;
constexpr auto Unchecked = TStoredState::Unchecked;

constexpr char Stored[] = "; by hand\r\n[Form1]\r\nCheckBoxSound1_Checked=FALSE\r\nFormVersion = 0 \r\n";

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    static void Write(const QString& name, const QByteArray& content)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    static QByteArray Read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QStringList Files() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    std::string name = QFile::encodeName(path).toStdString();
};

// A FIFO under the name neither blocks start-up nor is ever written over.
TEST_F(SettingsFileTest, AFifoIsUnreadableAndNeverBlocks)
{
    ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
    TSettingsStorage storage(path);
    auto loading = std::async(std::launch::async, [&storage] {
        storage.Load();
        return storage.ApplyAtFirstShow();
    });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Lets the blocked open go on, so the test fails instead of hanging.
        const int writer = open(name.c_str(), O_WRONLY);
        close(writer);
        FAIL() << "reading the settings blocked on a FIFO";
    }
    EXPECT_EQ(loading.get(), TStoredOptions{});
    storage.Save(true, false, false);
    struct stat after {};
    ASSERT_EQ(lstat(name.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the FIFO was written over";
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Vorlund.ini")});
}

// A device behind a link, or a file above the limit, is not read: the defaults apply and nothing is written.
TEST_F(SettingsFileTest, DevicesAndHugeFilesAreUnreadable)
{
    ASSERT_EQ(symlink("/dev/zero", name.c_str()), 0);
    EXPECT_EQ(ReadSettingsFile(name).state, TFileState::Unreadable);
    {
        TSettingsStorage storage(path);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
    }
    ASSERT_EQ(unlink(name.c_str()), 0);

    QByteArray huge = QByteArray("[Form1]\nCheckBoxSound1_Checked=FALSE\n");
    huge.append(QByteArray(MaxSettingsFileSize + 1 - huge.size(), ';'));
    Write(path, huge);
    EXPECT_EQ(ReadSettingsFile(name).state, TFileState::Unreadable);
    {
        TSettingsStorage storage(path);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
        storage.Save(true, true, true);
    }
    EXPECT_EQ(Read(path), huge) << "a file too large to read was written over";

    huge.chop(1); // exactly at the limit it is read
    Write(path, huge);
    const TFileContents contents = ReadSettingsFile(name);
    EXPECT_EQ(contents.state, TFileState::Read);
    EXPECT_EQ(contents.bytes.size(), MaxSettingsFileSize);
}

// Dotfile managers keep the file elsewhere and link it: it is read through the link and its target written,
// the link kept.
TEST_F(SettingsFileTest, ALinkIsFollowedForReadingAndWriting)
{
    const QString target = folder.filePath(QStringLiteral("dotfiles/vorlund.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    Write(target, Stored);
    ASSERT_TRUE(QFile::link(target, path));
    {
        TSettingsStorage storage(path);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow().sound1, Unchecked);
        storage.Save(true, true, false);
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(Read(target), "; by hand\r\n[Form1]\r\nCheckBoxSound1_Checked=TRUE\r\nFormVersion = 0 \r\n"
                            "CheckBoxSound2_Checked=FALSE\r\n");
    EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vorlund.ini")});

    // A link whose target is yet to be made: the save makes the target, relative to the link's folder.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(symlink("dotfiles/new.ini", name.c_str()), 0);
    {
        TSettingsStorage storage(path);
        storage.Load();
        storage.Save(false, true, true);
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("dotfiles/new.ini"))), "[Form1]\nFormVersion=0\n");
}

// The per-user file is missing: the file beside the game gives the starting values, the per-user one is
// written and the one beside the game left as it was. Once the per-user file exists, it alone counts.
TEST_F(SettingsFileTest, TheFileBesideTheGameGivesTheStartingValues)
{
    const QString beside = folder.filePath(QStringLiteral("Vorlund.ini"));
    const QString perUser = folder.filePath(QStringLiteral("config/Vorlund/Vorlund.ini"));
    Write(beside, Stored);
    {
        TSettingsStorage storage(perUser, beside);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow(), (TStoredOptions{{}, Unchecked, TStoredState::Keep}));
        storage.Save(true, false, false);
    }
    EXPECT_EQ(Read(beside), Stored);
    EXPECT_EQ(Read(perUser), "; by hand\r\n[Form1]\r\nCheckBoxSound1_Checked=FALSE\r\nFormVersion = 0 \r\n"
                             "CheckBoxSound2_Checked=FALSE\r\n");

    Write(perUser, "[Form1]\nCheckBoxSound1_Checked=TRUE\n");
    TSettingsStorage storage(perUser, beside);
    storage.Load();
    EXPECT_EQ(storage.ApplyAtFirstShow().sound1, Checked);
}

// Temporary copies that a killed save left beside the file are removed by the next save: regular files named as
// the save names its copies, untouched for a while and locked by no one. A fresh copy or a locked one (another
// copy's save under way), other names, folders and links are left alone.
TEST_F(SettingsFileTest, TheNextSaveRemovesLeftoversOfKilledSaves)
{
    Write(path, Stored);
    const auto make = [this](const char* entry, bool old) {
        const QString file = folder.filePath(QLatin1String(entry));
        Write(file, "left");
        if (old) {
            const timespec hourAgo{time(nullptr) - 3600, 0};
            const timespec times[2] = {hourAgo, hourAgo};
            ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        }
    };
    make(".Vorlund.ini.a1B2c3", true);
    make(".Vorlund.ini.ZZZZZZ", true);
    make(".Vorlund.ini.fresh1", false);
    make(".Vorlund.ini.locked", true);
    make(".Vorlund.ini.toolong", true);
    make(".Other.ini.a1B2c3", true);
    make("Vorlund.ini.a1B2c3", true);
    make(".Vorlund.ini.a-b_c.", true);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral(".Vorlund.ini.folder")));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral(".Other.ini.a1B2c3")),
                            folder.filePath(QStringLiteral(".Vorlund.ini.link01"))));
    const int locked = open(QFile::encodeName(folder.filePath(QStringLiteral(".Vorlund.ini.locked"))).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);

    EXPECT_TRUE(ReplaceFile(name, "[Form1]\n"));
    close(locked);
    EXPECT_EQ(Read(path), "[Form1]\n");
    QStringList left = Files();
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral(".Other.ini.a1B2c3"), QStringLiteral(".Vorlund.ini.a-b_c."),
                                 QStringLiteral(".Vorlund.ini.folder"), QStringLiteral(".Vorlund.ini.fresh1"),
                                 QStringLiteral(".Vorlund.ini.link01"), QStringLiteral(".Vorlund.ini.locked"),
                                 QStringLiteral(".Vorlund.ini.toolong"), QStringLiteral("Vorlund.ini"),
                                 QStringLiteral("Vorlund.ini.a1B2c3")}));
    EXPECT_EQ(Read(folder.filePath(QStringLiteral(".Other.ini.a1B2c3"))), "left");
}

struct TFaultCase {
    const char* name;
    int failingWrite; // 0: none; n: the n-th write fails with ENOSPC
    bool shortWrites; // each write puts at most 3 bytes
    bool fsyncFails;
    bool closeFails;
    bool renameFails;
};

void PrintTo(const TFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFaultTest : public SettingsFileTest, public ::testing::WithParamInterface<TFaultCase> {};

// Any failure on the way leaves the old file exactly as it was and no temporary file behind.
TEST_P(ReplaceFaultTest, AFailedStepLeavesTheOldFile)
{
    const TFaultCase& c = GetParam();
    Write(path, Stored);
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    int writes = 0;
    TFileCalls calls = TFileCalls::System();
    calls.write = [&](int fd, const void* buffer, std::size_t size) -> ssize_t {
        if (++writes == c.failingWrite) {
            errno = ENOSPC;
            return -1;
        }
        return TFileCalls::System().write(fd, buffer, c.shortWrites ? std::min<std::size_t>(size, 3) : size);
    };
    calls.fsync = [&](int fd) {
        if (c.fsyncFails) {
            errno = EIO;
            return -1;
        }
        return TFileCalls::System().fsync(fd);
    };
    calls.close = [&](int fd) {
        const int result = TFileCalls::System().close(fd);
        if (c.closeFails) {
            errno = EIO;
            return -1;
        }
        return result;
    };
    calls.rename = [&](const char* from, const char* to) {
        if (c.renameFails) {
            errno = EXDEV;
            return -1;
        }
        return TFileCalls::System().rename(from, to);
    };
    const std::string bytes = "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n";
    const bool fails = c.failingWrite != 0 || c.fsyncFails || c.closeFails || c.renameFails;
    EXPECT_EQ(ReplaceFile(name, bytes, calls), !fails);
    EXPECT_EQ(Read(path), fails ? QByteArray(Stored) : QByteArray::fromStdString(bytes));
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, permissions);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Vorlund.ini")}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFaultTest,
                         ::testing::Values(TFaultCase{"AllGoesWell", 0, false, false, false, false},
                                           TFaultCase{"ShortWritesAreCompleted", 0, true, false, false, false},
                                           TFaultCase{"FirstWriteFails", 1, false, false, false, false},
                                           TFaultCase{"AWriteFailsPartWay", 4, true, false, false, false},
                                           TFaultCase{"FlushFails", 0, false, true, false, false},
                                           TFaultCase{"CloseFails", 0, false, false, true, false},
                                           TFaultCase{"RenameFails", 0, false, false, false, true}),
                         TCaseName{});

// A new settings file takes its mode from the umask read once at start-up, and a save never changes the process's
// umask, not even for a moment: a thread that watches it meanwhile (as the kernel reports it) sees it unchanged.
TEST_F(SettingsFileTest, ANewFileTakesTheUmaskReadAtStartUpThatNoSaveChanges)
{
    const mode_t before = umask(027);
    RememberUmask();
    EXPECT_EQ(RememberedUmask(), 027u);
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
        ASSERT_TRUE(ReplaceFile(name, "[Form1]\n"));
    }
    saving = false;
    watcher.join();
    struct stat made {};
    ASSERT_EQ(stat(name.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u) << "the mode of a new file under umask 027";
    EXPECT_EQ(umask(before), 027u) << "the umask after the saves";
    RememberUmask();
    EXPECT_GT(looks, 0) << "the watcher never read the umask";
    EXPECT_EQ(changed, 0) << "the umask changed during a save";
}

// A real full disk: a small tmpfs filled to the last byte. The save fails and the old file stays as it was.
// Mounting needs root (as in CI); elsewhere the test is skipped.
TEST_F(SettingsFileTest, AFullDiskLeavesTheOldFile)
{
    const std::string mountPoint = QFile::encodeName(folder.filePath(QStringLiteral("small"))).toStdString();
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
    if (geteuid() != 0 || mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    struct Unmount {
        std::string point;
        ~Unmount() { umount2(point.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const QString small = QString::fromStdString(mountPoint);
    const QString settings = small + QStringLiteral("/Vorlund.ini");
    Write(settings, Stored);
    {
        // Fills every free block.
        QFile filler(small + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        while (filler.write(block.left(1)) > 0) {
        }
    }
    {
        TSettingsStorage storage(settings);
        storage.Load();
        EXPECT_EQ(storage.ApplyAtFirstShow().sound1, Unchecked);
        storage.Save(true, true, true);
    }
    EXPECT_EQ(Read(settings), Stored);
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("Vorlund.ini")}));
}

} // namespace
} // namespace vorlund
