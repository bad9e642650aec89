// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of the all-or-nothing replace: a copy no one else may open while it is written, then
// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
#include "platform/FileReplace.h"
#include "platform/windows/WideText.h"

#include <atomic>
#include <random>

namespace vorlund::platform {

namespace {

// Six letters or digits, different in each process and at each call.
std::string SixLetters()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> calls{0};
    std::random_device device;
    std::seed_seq seeds{device(), static_cast<unsigned>(GetCurrentProcessId()), static_cast<unsigned>(GetTickCount()),
                        calls.fetch_add(1)};
    std::mt19937 random(seeds);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string text(6, ' ');
    for (char& c : text)
        c = letters[pick(random)];
    return text;
}

// The steps of FILETIME in a second.
constexpr std::int64_t FileTimeSecond = 10 * 1000 * 1000;

} // namespace

TPathParts SplitPath(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Symbolic links are rare on Windows and need rights to make: the file under the name is the one replaced.
std::string ResolvedPath(const std::string& path)
{
    return path;
}

TNewCopy MakeCopyBeside(const std::string& target)
{
    const TPathParts parts = SplitPath(target);
    // The old file's hidden and system marks stay with the new one; read-only files are never written.
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    const DWORD old = GetFileAttributesW(WidePath(target).c_str());
    if (old != INVALID_FILE_ATTRIBUTES) {
        const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (kept != 0)
            attributes = kept;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string copy = parts.folder + "." + parts.name + "." + SixLetters();
        // No sharing: while the copy is open, no one else opens it (it is locked), and no leftover sweep removes it.
        const HANDLE file =
            CreateFileW(WidePath(copy).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return {reinterpret_cast<TFileHandle>(file), copy, {}};
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return {NoFileHandle, {}, LastError()};
    }
    return {NoFileHandle, {}, std::make_error_code(std::errc::file_exists)};
}

bool PutCopyInPlace(const std::string& copy, const std::string& target, std::error_code& error)
{
    if (MoveFileExW(WidePath(copy).c_str(), WidePath(target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = LastError();
    return false;
}

void RemoveCopy(const std::string& copy)
{
    DeleteFileW(WidePath(copy).c_str());
}

void RemoveLeftoverCopies(const std::string& target)
{
    const TPathParts parts = SplitPath(target);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(WidePath(parts.folder + "." + parts.name + ".*").c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::int64_t untouchedSince = Joined(now) - LeftoverAgeSeconds * FileTimeSecond;
    constexpr DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    do {
        const std::string entry = Utf8(found.cFileName);
        if (!IsCopyName(entry, parts.name) || (found.dwFileAttributes & notAFile) != 0)
            continue;
        // Opened without sharing: a copy that a save holds open cannot be, and is left alone.
        const HANDLE copy = CreateFileW(WidePath(parts.folder + entry).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (copy == INVALID_HANDLE_VALUE)
            continue;
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(copy) == FILE_TYPE_DISK && GetFileInformationByHandle(copy, &info)
            && (info.dwFileAttributes & notAFile) == 0 && Joined(info.ftLastWriteTime) <= untouchedSince) {
            FILE_DISPOSITION_INFO remove{TRUE};
            SetFileInformationByHandle(copy, FileDispositionInfo, &remove, sizeof remove);
        }
        CloseHandle(copy);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace vorlund::platform
