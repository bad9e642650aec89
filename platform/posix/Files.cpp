// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The POSIX form of the file calls: O_NONBLOCK and fstat keep FIFOs and devices from holding anything up.
#include "platform/Files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund::platform {

namespace {

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

TFileStamp StampOf(const struct stat& info)
{
    constexpr std::int64_t nanoseconds = 1000 * 1000 * 1000;
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * nanoseconds + info.st_mtim.tv_nsec};
}

int Descriptor(TFileHandle file)
{
    return static_cast<int>(file);
}

} // namespace

TFileLook LookAt(const std::string& path)
{
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
        const std::error_code error = LastError();
        if (error == std::errc::no_such_file_or_directory)
            return {TFileKind::Missing, 0, {}};
        return {TFileKind::Other, 0, error};
    }
    if (!S_ISREG(named.st_mode))
        return {TFileKind::Other, 0, {}};
    return {TFileKind::Regular, static_cast<std::uint64_t>(named.st_size), {}};
}

TFileStamp StampAt(const std::string& path)
{
    struct stat now {};
    return stat(path.c_str(), &now) == 0 ? StampOf(now) : TFileStamp{};
}

TOpenedFile OpenRegularFile(const std::string& path)
{
    // Opening a FIFO for reading would wait for a writer: O_NONBLOCK returns at once, and fstat tells what came.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const std::error_code error = LastError();
        return {error == std::errc::no_such_file_or_directory ? TOpenStatus::Missing : TOpenStatus::Failed,
                NoFileHandle,
                {},
                error};
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return {TOpenStatus::NotRegular, NoFileHandle, {}, {}};
    }
    // A regular file never makes a read wait; reads go on as on any file opened the ordinary way.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {TOpenStatus::Opened, fd, StampOf(opened), {}};
}

TOpenedStream OpenRegularStream(const std::string& path)
{
    const TOpenedFile opened = OpenRegularFile(path);
    if (opened.status != TOpenStatus::Opened)
        return {opened.status, nullptr, opened.error};
    std::FILE* stream = fdopen(Descriptor(opened.handle), "rb");
    if (stream == nullptr) {
        const std::error_code error = LastError();
        close(Descriptor(opened.handle));
        return {TOpenStatus::Failed, nullptr, error};
    }
    return {TOpenStatus::Opened, stream, {}};
}

std::ptrdiff_t ReadSome(TFileHandle file, void* buffer, std::size_t size, std::error_code& error)
{
    for (;;) {
        const ssize_t got = read(Descriptor(file), buffer, size);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            error = LastError();
            return -1;
        }
    }
}

std::ptrdiff_t WriteSome(TFileHandle file, const void* buffer, std::size_t size, std::error_code& error)
{
    for (;;) {
        const ssize_t put = write(Descriptor(file), buffer, size);
        if (put >= 0)
            return put;
        if (errno != EINTR) {
            error = LastError();
            return -1;
        }
    }
}

bool FlushToDisk(TFileHandle file, std::error_code& error)
{
    if (fsync(Descriptor(file)) == 0)
        return true;
    error = LastError();
    return false;
}

bool CloseFile(TFileHandle file, std::error_code& error)
{
    // close() reports late write errors of some file systems; the descriptor is gone either way.
    if (close(Descriptor(file)) == 0)
        return true;
    error = LastError();
    return false;
}

std::string_view NewTextLineEnd()
{
    return "\n";
}

} // namespace vorlund::platform
