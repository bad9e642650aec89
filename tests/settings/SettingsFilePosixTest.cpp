// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The settings file where only POSIX has the means: symbolic links followed, a device behind a link, folder
// permission bits, a real full disk.
#include "settings/SettingsFile.h"
#include "settings/SettingsStorage.h"
#include "tests/settings/SettingsFolderTest.h"
#include "tests/support/PlatformTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund {
namespace {

constexpr auto Unchecked = TStoredState::Unchecked;

using settings_testing::Stored;

class SettingsFilePosixTest : public settings_testing::TSettingsFolderTest {};

// A device behind a link is not read: the defaults apply.
TEST_F(SettingsFilePosixTest, ADeviceBehindALinkIsUnreadable)
{
    ASSERT_EQ(symlink("/dev/zero", name.c_str()), 0);
    EXPECT_EQ(ReadSettingsFile(name).state, TFileState::Unreadable);
    TSettingsStorage storage(path);
    storage.Load();
    EXPECT_EQ(storage.ApplyAtFirstShow(), TStoredOptions{});
}

// Dotfile managers keep the file elsewhere and link it: it is read through the link and its target written,
// the link kept.
TEST_F(SettingsFilePosixTest, ALinkIsFollowedForReadingAndWriting)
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

// Permission bits bind only a user other than root.
TEST_F(SettingsFilePosixTest, AFolderWithoutWritePermissionIsNotUsed)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; /proc stands in for them in SettingsStorageTest";
    const system_testing::TUserSettingsFolderIn config(folder.filePath(QStringLiteral("config")));
    const QString closedFolder = folder.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closedFolder));
    ASSERT_TRUE(QFile::setPermissions(closedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(ChooseSettingsFile(closedFolder + QLatin1Char('/')),
              folder.filePath(QStringLiteral("config/Vorlund/Vorlund.ini")));
    QFile::setPermissions(closedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A real full disk: a small tmpfs filled to the last byte. The save fails and the old file stays as it was.
// Mounting needs root (as in CI); elsewhere the test is skipped.
TEST_F(SettingsFilePosixTest, AFullDiskLeavesTheOldFile)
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
