// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Opening only regular files, never waiting on what else lies under a name, and the stamps that tell a file's
// versions apart.
#include "platform/Files.h"
#include "platform/UserFolders.h"
#include "tests/support/PlatformTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

namespace vorlund::platform {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string Made(const char* entry, const QByteArray& content) const
    {
        QFile file(folder.filePath(QLatin1String(entry)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return FilePathBytes(file.fileName());
    }

    QTemporaryDir folder;
};

// A FIFO, a pipe, a device or a folder is opened without waiting, found to be no regular file and closed again, as
// a handle and as a stream; nothing under such a name counts as a regular file.
TEST_F(FilesTest, NoRegularFileIsOpened)
{
    for (const system_testing::TSpecialFile& special : system_testing::MakeSpecialFiles(folder.path())) {
        SCOPED_TRACE(special.what);
        const std::string path = FilePathBytes(special.path);
        // Shared with the thread, which a test that fails leaves behind.
        const auto opened = std::make_shared<std::pair<TOpenStatus, TOpenStatus>>();
        std::packaged_task<void()> opening([opened, path] {
            opened->first = OpenRegularFile(path).status;
            const TOpenedStream stream = OpenRegularStream(path);
            opened->second = stream.status;
            if (stream.stream != nullptr)
                std::fclose(stream.stream);
        });
        std::future<void> done = opening.get_future();
        std::thread(std::move(opening)).detach();
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "opening it blocked";
        EXPECT_EQ(opened->first, TOpenStatus::NotRegular);
        EXPECT_EQ(opened->second, TOpenStatus::NotRegular);
    }
}

// A regular file opens with its stamp, and what is read of it is its content; a missing one is missing, also when its
// folder is.
TEST_F(FilesTest, ARegularFileOpensAndReads)
{
    const std::string path = Made("Vorlund.ini", "[Form1]\r\nFormVersion=0\r\n");
    const TFileLook look = LookAt(path);
    EXPECT_EQ(look.kind, TFileKind::Regular);
    EXPECT_EQ(look.size, 24u);

    const TOpenedFile opened = OpenRegularFile(path);
    ASSERT_EQ(opened.status, TOpenStatus::Opened);
    EXPECT_TRUE(opened.stamp.exists);
    EXPECT_EQ(opened.stamp, StampAt(path));
    std::string content;
    char chunk[5];
    std::error_code error;
    for (std::ptrdiff_t got = 0; (got = ReadSome(opened.handle, chunk, sizeof chunk, error)) > 0;)
        content.append(chunk, static_cast<std::size_t>(got));
    EXPECT_FALSE(error) << error.message();
    EXPECT_TRUE(CloseFile(opened.handle, error));
    EXPECT_EQ(content, "[Form1]\r\nFormVersion=0\r\n");

    const TOpenedStream stream = OpenRegularStream(path);
    ASSERT_EQ(stream.status, TOpenStatus::Opened);
    char first[8] = {};
    EXPECT_EQ(std::fread(first, 1, 7, stream.stream), 7u);
    EXPECT_STREQ(first, "[Form1]");
    std::fclose(stream.stream);

    for (const char* missing : {"missing.ini", "missing/Vorlund.ini"}) {
        SCOPED_TRACE(missing);
        const std::string name = FilePathBytes(folder.filePath(QLatin1String(missing)));
        EXPECT_EQ(LookAt(name).kind, TFileKind::Missing);
        EXPECT_EQ(OpenRegularFile(name).status, TOpenStatus::Missing);
        EXPECT_EQ(OpenRegularStream(name).status, TOpenStatus::Missing);
        EXPECT_FALSE(StampAt(name).exists);
    }
}

// A file written in place changes its stamp by its size or, at the same size, its modification time; one put in its
// place by its file number. An untouched file keeps its stamp.
TEST_F(FilesTest, StampsTellVersionsApart)
{
    const struct {
        const char* name;
        void (*change)(const std::string& path);
    } cases[] = {
        {"untouched", nullptr},
        {"appended",
         [](const std::string& path) {
             QFile file(FilePathText(path));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
             file.write("; more\n");
         }},
        {"the same size written in place",
         [](const std::string& path) {
             QFile file(FilePathText(path));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write("; B");
         }},
        {"another file put in its place",
         [](const std::string& path) {
             QFile other(FilePathText(path) + QStringLiteral(".other"));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("; A\n");
             other.close();
             std::filesystem::rename(FilePathBytes(other.fileName()), path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Made("Vorlund.ini", "; A\n");
        const TFileStamp before = StampAt(path);
        ASSERT_TRUE(before.exists);
        // The kernel's clock for file times moves in steps of a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (c.change != nullptr)
            c.change(path);
        EXPECT_EQ(StampAt(path) == before, c.change == nullptr);
    }
    EXPECT_EQ(TFileStamp{}, TFileStamp{});
}

} // namespace
} // namespace vorlund::platform
