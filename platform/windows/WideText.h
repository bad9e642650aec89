// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// For the Windows forms alone: the game's UTF-8 paths as the wide calls take them, and the last error as an error code.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include <windows.h>

namespace vorlund::platform {

// UTF-8 to UTF-16, each "/" made the system's "\".
inline std::wstring WidePath(const std::string& path)
{
    std::wstring wide;
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (length > 0) {
        wide.resize(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    }
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

// UTF-16 to UTF-8.
inline std::string Utf8(const wchar_t* text)
{
    std::string narrow;
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length > 1) {
        narrow.resize(static_cast<std::size_t>(length - 1));
        WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    }
    return narrow;
}

// GetLastError as an error code of the system's category, which compares equal to the portable conditions
// (std::errc::no_such_file_or_directory for ERROR_FILE_NOT_FOUND, say).
inline std::error_code LastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// The two halves of a Windows 64-bit number as one.
inline std::int64_t Joined(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

inline std::int64_t Joined(const FILETIME& time)
{
    return Joined(time.dwHighDateTime, time.dwLowDateTime);
}

} // namespace vorlund::platform
