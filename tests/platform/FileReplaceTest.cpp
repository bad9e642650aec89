// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The all-or-nothing replace: the new copy beside the file, put in its place in one step or not at all, and the
// copies a killed save left behind.
#include "platform/FileReplace.h"
#include "platform/UserFolders.h"
#include "tests/support/PlatformTesting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorlund::platform {
namespace {

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QStringList Files() const
    {
        QStringList files =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        files.sort();
        return files;
    }

    static QByteArray Read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    // A new copy beside the target holding `bytes`, closed.
    static std::string CopyWith(const std::string& target, std::string_view bytes)
    {
        const TNewCopy copy = MakeCopyBeside(target);
        EXPECT_NE(copy.handle, NoFileHandle) << copy.error.message();
        std::error_code error;
        EXPECT_EQ(WriteSome(copy.handle, bytes.data(), bytes.size(), error), static_cast<std::ptrdiff_t>(bytes.size()));
        EXPECT_TRUE(FlushToDisk(copy.handle, error)) << error.message();
        EXPECT_TRUE(CloseFile(copy.handle, error)) << error.message();
        return copy.path;
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    std::string target = FilePathBytes(path);
};

TEST(PathTest, APathSplitsIntoItsFolderAndName)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/u/.config/Vorlund/Vorlund.ini", "/home/u/.config/Vorlund/", "Vorlund.ini"},
        {"/Vorlund.ini", "/", "Vorlund.ini"},
        {"Vorlund.ini", "./", "Vorlund.ini"},
        {"game/Vorlund.ini", "game/", "Vorlund.ini"},
    };
    for (const auto& c : cases) {
        const TPathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

TEST(PathTest, CopiesAreNamedAfterTheirFile)
{
    const std::pair<const char*, bool> cases[] = {
        {".Vorlund.ini.a1B2c3", true},   {".Vorlund.ini.ZZZZZZ", true},  {".Vorlund.ini.a1B2c", false},
        {".Vorlund.ini.a1B2c3d", false}, {"Vorlund.ini.a1B2c3", false},  {".Other.ini.a1B2c3", false},
        {".Vorlund.ini.a-b_c~", false},  {".Vorlund.iniXa1B2c3", false},
    };
    for (const auto& [entry, copy] : cases)
        EXPECT_EQ(IsCopyName(entry, "Vorlund.ini"), copy) << entry;
}

// The copy is made beside the file under a copy's name, and put in its place: over the old file, or where there was
// none. No copy stays behind.
TEST_F(FileReplaceTest, TheCopyTakesTheFilesPlace)
{
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "over the old file" : "where there was none");
        QFile::remove(path);
        if (old) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Form1]\n; old\n");
        }
        const std::string copy = CopyWith(target, "[Form1]\n; new\n");
        EXPECT_EQ(SplitPath(copy).folder, SplitPath(target).folder);
        EXPECT_TRUE(IsCopyName(SplitPath(copy).name, "Vorlund.ini")) << copy;
        std::error_code error;
        EXPECT_TRUE(PutCopyInPlace(copy, target, error)) << error.message();
        EXPECT_EQ(Read(path), "[Form1]\n; new\n");
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Vorlund.ini")});
    }
}

// Where the system refuses (a folder that is not empty under the name), nothing under the name changes; the copy is
// the caller's to remove.
TEST_F(FileReplaceTest, ARefusedPutChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    const std::string copy = CopyWith(target, "[Form1]\n");
    std::error_code error;
    EXPECT_FALSE(PutCopyInPlace(copy, target, error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
    RemoveCopy(copy);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Vorlund.ini")});
}

// A copy being written is held: another save's sweep leaves it, however old it looks; once let go and old, it goes.
TEST_F(FileReplaceTest, TheSweepLeavesACopyThatIsHeld)
{
    const QString copy = folder.filePath(QStringLiteral(".Vorlund.ini.x1y2z3"));
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
        file.flush(); // a write at the close would make the file new again
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    {
        const system_testing::THeldFile held(copy);
        ASSERT_TRUE(held.IsHeld());
        RemoveLeftoverCopies(target);
        EXPECT_EQ(Files(), QStringList{QStringLiteral(".Vorlund.ini.x1y2z3")});
    }
    RemoveLeftoverCopies(target);
    EXPECT_EQ(Files(), QStringList{});
}

} // namespace
} // namespace vorlund::platform
