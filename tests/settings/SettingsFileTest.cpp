// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The settings file under hostile conditions: FIFOs, pipes, devices, folders and huge files under its name, writes
// that fail part-way or on a full disk, and the starting values beside an installed game. What only POSIX has
// (links followed, a real full disk) is in SettingsFilePosixTest.cpp.
#include "settings/SettingsFile.h"
#include "settings/SettingsStorage.h"
#include "tests/settings/SettingsFolderTest.h"
#include "tests/support/CaseName.h"
#include "tests/support/PlatformTesting.h"

#include "platform/UserFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace vorlund {
namespace {

constexpr auto Checked = TStoredState::Checked;
constexpr auto Unchecked = TStoredState::Unchecked;

using settings_testing::Stored;

class SettingsFileTest : public settings_testing::TSettingsFolderTest {};

// Runs `work` on a thread of its own and tells whether it ended within ten seconds. A thread blocked for good is left
// behind: the test fails instead of hanging.
bool EndsSoon(std::function<void()> work)
{
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// A FIFO, a pipe, a device or a folder under the name neither blocks start-up nor is ever written over: it is read as
// unreadable, the defaults apply, and the save leaves it, and the folder, as they were.
TEST_F(SettingsFileTest, NoRegularFileIsReadOrWrittenOver)
{
    for (const system_testing::TSpecialFile& special : system_testing::MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(special.what);
        const QStringList before = Files();
        // Shared with the thread, which a test that fails leaves behind.
        struct TOutcome {
            TFileState state = TFileState::Read;
            TStoredOptions applied{QStringLiteral("not applied")};
        };
        const auto outcome = std::make_shared<TOutcome>();
        ASSERT_TRUE(EndsSoon([outcome, path = special.path] {
            outcome->state = ReadSettingsFile(platform::FilePathBytes(path)).state;
            TSettingsStorage storage(path);
            storage.Load();
            outcome->applied = storage.ApplyAtFirstShow();
            storage.Save(true, false, false);
        })) << "reading or saving the settings blocked";
        EXPECT_EQ(outcome->state, TFileState::Unreadable);
        EXPECT_EQ(outcome->applied, TStoredOptions{});
        EXPECT_EQ(platform::OpenRegularFile(platform::FilePathBytes(special.path)).status,
                  platform::TOpenStatus::NotRegular)
            << "it was written over";
        EXPECT_EQ(Files(), before);
    }
}

// A file above the limit is not read: the defaults apply and nothing is written. Exactly at the limit it is read.
TEST_F(SettingsFileTest, HugeFilesAreUnreadable)
{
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

    huge.chop(1);
    Write(path, huge);
    const TFileContents contents = ReadSettingsFile(name);
    EXPECT_EQ(contents.state, TFileState::Read);
    EXPECT_EQ(contents.bytes.size(), MaxSettingsFileSize);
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
// the save names its copies, untouched for a while and held by no one. A fresh copy or a held one (another
// copy's save under way), other names, folders and links are left alone.
TEST_F(SettingsFileTest, TheNextSaveRemovesLeftoversOfKilledSaves)
{
    Write(path, Stored);
    const auto make = [this](const char* entry, bool old) {
        QFile file(folder.filePath(QLatin1String(entry)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
        file.flush(); // a write at the close would make the file new again
        if (old) {
            ASSERT_TRUE(
                file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    };
    make(".Vorlund.ini.a1B2c3", true);
    make(".Vorlund.ini.ZZZZZZ", true);
    make(".Vorlund.ini.fresh1", false);
    make(".Vorlund.ini.locked", true);
    make(".Vorlund.ini.toolong", true);
    make(".Other.ini.a1B2c3", true);
    make("Vorlund.ini.a1B2c3", true);
    make(".Vorlund.ini.a-b_c~", true);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral(".Vorlund.ini.folder")));
    QStringList kept{QStringLiteral(".Other.ini.a1B2c3"),   QStringLiteral(".Vorlund.ini.a-b_c~"),
                     QStringLiteral(".Vorlund.ini.folder"), QStringLiteral(".Vorlund.ini.fresh1"),
                     QStringLiteral(".Vorlund.ini.locked"), QStringLiteral(".Vorlund.ini.toolong"),
                     QStringLiteral("Vorlund.ini"),         QStringLiteral("Vorlund.ini.a1B2c3")};
    if (system_testing::MakeSymbolicLink(folder.filePath(QStringLiteral(".Other.ini.a1B2c3")),
                                         folder.filePath(QStringLiteral(".Vorlund.ini.link01"))))
        kept.append(QStringLiteral(".Vorlund.ini.link01"));
    kept.sort();
    {
        const system_testing::THeldFile held(folder.filePath(QStringLiteral(".Vorlund.ini.locked")));
        ASSERT_TRUE(held.IsHeld());
        EXPECT_TRUE(ReplaceSettingsFile(name, "[Form1]\n"));
    }
    EXPECT_EQ(Read(path), "[Form1]\n");
    EXPECT_EQ(Files(), kept);
    EXPECT_EQ(Read(folder.filePath(QStringLiteral(".Other.ini.a1B2c3"))), "left");
}

// The file's name taken by a folder that is not empty: the system refuses to put the copy there, the save fails,
// and the folder and its content stay, with no copy left beside them.
TEST_F(SettingsFileTest, ARefusedReplaceLeavesEverythingAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Vorlund.ini/inside"))));
    EXPECT_FALSE(ReplaceSettingsFile(name, "[Form1]\n"));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Vorlund.ini/inside"))).isDir());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Vorlund.ini")});
}

struct TFaultCase {
    const char* name;
    int failingWrite; // 0: none; n: the n-th write fails with "no space left on the device"
    bool shortWrites; // each write puts at most 3 bytes
    bool flushFails;
    bool closeFails;
    bool renameFails;
};

void PrintTo(const TFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFaultTest : public SettingsFileTest, public ::testing::WithParamInterface<TFaultCase> {};

// Any failure on the way leaves the old file exactly as it was, its permissions too, and no temporary file behind.
TEST_P(ReplaceFaultTest, AFailedStepLeavesTheOldFile)
{
    const TFaultCase& c = GetParam();
    Write(path, Stored);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    int writes = 0;
    TFileCalls calls = TFileCalls::System();
    calls.write = [&](platform::TFileHandle file, const void* buffer, std::size_t size,
                      std::error_code& error) -> std::ptrdiff_t {
        if (++writes == c.failingWrite) {
            error = std::make_error_code(std::errc::no_space_on_device);
            return -1;
        }
        return TFileCalls::System().write(file, buffer, c.shortWrites ? std::min<std::size_t>(size, 3) : size, error);
    };
    calls.flush = [&](platform::TFileHandle file, std::error_code& error) {
        if (c.flushFails) {
            error = std::make_error_code(std::errc::io_error);
            return false;
        }
        return TFileCalls::System().flush(file, error);
    };
    calls.close = [&](platform::TFileHandle file, std::error_code& error) {
        const bool closed = TFileCalls::System().close(file, error);
        if (c.closeFails) {
            error = std::make_error_code(std::errc::io_error);
            return false;
        }
        return closed;
    };
    calls.rename = [&](const std::string& from, const std::string& to, std::error_code& error) {
        if (c.renameFails) {
            error = std::make_error_code(std::errc::cross_device_link);
            return false;
        }
        return TFileCalls::System().rename(from, to, error);
    };
    const std::string bytes = "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n";
    const bool fails = c.failingWrite != 0 || c.flushFails || c.closeFails || c.renameFails;
    EXPECT_EQ(ReplaceSettingsFile(name, bytes, calls), !fails);
    EXPECT_EQ(Read(path), fails ? QByteArray(Stored) : QByteArray::fromStdString(bytes));
    EXPECT_EQ(QFileInfo(path).permissions(), permissions);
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

} // namespace
} // namespace vorlund
