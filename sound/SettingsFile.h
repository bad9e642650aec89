// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading and replacing the settings file on disk: only regular files of a bounded size are read, and a
// replacement commits only when every byte has reached the disk.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorlund {

// A larger settings file is no settings file of the game's; it is left alone.
inline constexpr std::size_t MaxSettingsFileSize = 1024 * 1024;

// The system calls that reading and replacing make, replaceable so that tests can count them or make one fail.
struct TFileCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<ssize_t(int fd, void* buffer, std::size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;

    static const TFileCalls& System();
};

enum class TFileState {
    Missing,   // nothing is there
    Read,      // bytes holds the whole file
    Unreadable // not a regular file, larger than the limit, or a read failed
};

struct TFileContents {
    TFileState state = TFileState::Missing;
    std::string bytes;
};

// Follows symbolic links. Only a regular file is opened, and without blocking, so a FIFO or a device under the
// name never holds up the caller; at most limit bytes are read.
TFileContents ReadSettingsFile(const std::string& path, std::size_t limit = MaxSettingsFileSize,
                               const TFileCalls& calls = TFileCalls::System());

// Replaces the file (the target of a symbolic link, the link kept) with bytes: writes them to a new file in the
// same folder, checks every write, flushes it to disk and only then renames it over the old one. On any failure
// the new file is removed, the old one stays exactly as it was, and false is returned. The new file takes the
// old one's permission bits. Temporary copies of the file that a killed save left behind are removed first
// (only regular files named as this function names them, untouched for ten seconds and not locked: a save holds
// its copy locked while it writes).
bool ReplaceFile(const std::string& path, std::string_view bytes, const TFileCalls& calls = TFileCalls::System());

} // namespace vorlund
