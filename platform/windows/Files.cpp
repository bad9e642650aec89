// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of the file calls: CreateFileW, then GetFileType and the file's attributes skip devices, pipes
// and folders.
#include "platform/Files.h"
#include "platform/windows/WideText.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>

namespace vorlund::platform {

namespace {

HANDLE Handle(TFileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Whether the nearest part of the path's folders that exists is a file: Windows then says only that the path is not
// found, where POSIX says that a part of it is not a folder.
bool RunsThroughAFile(const std::string& path)
{
    const std::wstring wide = WidePath(path);
    for (std::size_t end = wide.find_last_of(L"\\/"); end != std::wstring::npos && end > 0;
         end = wide.find_last_of(L"\\/", end - 1)) {
        const DWORD attributes = GetFileAttributesW(wide.substr(0, end).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

TFileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {true, info.dwVolumeSerialNumber,
            static_cast<std::uint64_t>(Joined(info.nFileIndexHigh, info.nFileIndexLow)),
            Joined(info.nFileSizeHigh, info.nFileSizeLow), Joined(info.ftLastWriteTime)};
}

// Opens what lies under the name with the given access, links followed; folders open too (backup semantics), so
// that they can be told apart from what cannot be opened at all.
HANDLE OpenExisting(const std::string& path, DWORD access)
{
    return CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Moves at most this much in one call: the calls count in 32 bits.
constexpr std::size_t MaxCallBytes = 1U << 30;

} // namespace

TFileLook LookAt(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD code = GetLastError();
        if (code == ERROR_PATH_NOT_FOUND && RunsThroughAFile(path))
            return {TFileKind::Other, 0, std::make_error_code(std::errc::not_a_directory)};
        if (IsMissing(code))
            return {TFileKind::Missing, 0, {}};
        return {TFileKind::Other, 0, {static_cast<int>(code), std::system_category()}};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {TFileKind::Other, 0, {}};
    // A symbolic link tells its own size, not its target's: the file opened is measured again as it is read.
    return {TFileKind::Regular, static_cast<std::uint64_t>(Joined(data.nFileSizeHigh, data.nFileSizeLow)), {}};
}

TFileStamp StampAt(const std::string& path)
{
    const HANDLE file = OpenExisting(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known ? StampOf(info) : TFileStamp{};
}

TOpenedFile OpenRegularFile(const std::string& path)
{
    const HANDLE file = OpenExisting(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return {IsMissing(code) ? TOpenStatus::Missing : TOpenStatus::Failed,
                NoFileHandle,
                {},
                {static_cast<int>(code), std::system_category()}};
    }
    // A console or NUL is a character device, a named pipe a pipe; only a file on a disk is read.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        return {TOpenStatus::NotRegular, NoFileHandle, {}, {}};
    }
    return {TOpenStatus::Opened, reinterpret_cast<TFileHandle>(file), StampOf(info), {}};
}

TOpenedStream OpenRegularStream(const std::string& path)
{
    const TOpenedFile opened = OpenRegularFile(path);
    if (opened.status != TOpenStatus::Opened)
        return {opened.status, nullptr, opened.error};
    // The C library takes the handle over; closing the stream closes it. It fails only when it has no descriptor
    // or stream left, told as the system would tell it.
    const std::error_code tooMany(ERROR_TOO_MANY_OPEN_FILES, std::system_category());
    const int fd = _open_osfhandle(opened.handle, _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(Handle(opened.handle));
        return {TOpenStatus::Failed, nullptr, tooMany};
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (stream == nullptr) {
        _close(fd);
        return {TOpenStatus::Failed, nullptr, tooMany};
    }
    return {TOpenStatus::Opened, stream, {}};
}

std::ptrdiff_t ReadSome(TFileHandle file, void* buffer, std::size_t size, std::error_code& error)
{
    DWORD got = 0;
    if (!::ReadFile(Handle(file), buffer, static_cast<DWORD>(std::min(size, MaxCallBytes)), &got, nullptr)) {
        error = LastError();
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t WriteSome(TFileHandle file, const void* buffer, std::size_t size, std::error_code& error)
{
    DWORD put = 0;
    if (!::WriteFile(Handle(file), buffer, static_cast<DWORD>(std::min(size, MaxCallBytes)), &put, nullptr)) {
        error = LastError();
        return -1;
    }
    return static_cast<std::ptrdiff_t>(put);
}

bool FlushToDisk(TFileHandle file, std::error_code& error)
{
    if (FlushFileBuffers(Handle(file)))
        return true;
    error = LastError();
    return false;
}

bool CloseFile(TFileHandle file, std::error_code& error)
{
    if (CloseHandle(Handle(file)))
        return true;
    error = LastError();
    return false;
}

std::string_view NewTextLineEnd()
{
    return "\r\n";
}

} // namespace vorlund::platform
