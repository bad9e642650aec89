// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading and replacing the settings file on disk: only regular files of a bounded size are read, and a
// replacement commits only when every byte has reached the disk. The stored options call the operating system
// here and nowhere else (the file, its folder, the umask, the password database).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorlund {

// A larger settings file is no settings file of the game's; it is left alone.
inline constexpr std::size_t MaxSettingsFileSize = std::size_t{1024} * 1024;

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

// Reads the process's file mode creation mask once, without changing it, for the settings files made later. Called
// first in main; anything that makes a settings file without it reads the mask at its first save.
void RememberUmask();
// The mask read by RememberUmask.
mode_t RememberedUmask();

// The current user's home folder as the password database gives it; empty when it has no entry.
std::string PasswordDatabaseHome();

enum class TFileState {
    Missing,   // nothing is there
    Read,      // bytes holds the whole file
    Unreadable // not a regular file, larger than the limit, or a read failed
};

// Which file was read, and which version of it: a save compares it with what lies under the name just before it
// renames its copy over it. A file written in place changes its size or modification time, one put in its place
// its inode.
struct TFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static TFileStamp Of(const struct stat& info);
    bool operator==(const TFileStamp& other) const;
};

struct TFileContents {
    TFileState state = TFileState::Missing;
    std::string bytes;
    TFileStamp stamp; // of the file read; none when it is missing
    // Why an unreadable file was not read, as the player would say it: "not a regular file", "larger than N
    // bytes", "a part of its path is not a folder", or the failed step and the system's reason.
    std::string why;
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

enum class TReplaceResult {
    Replaced,
    Failed, // nothing changed; the reason is given
    Changed // the file is not the one read any more: nothing changed, read it again
};

// As ReplaceFile, but only over the file read as `read`: when what lies under the name (the link followed) is
// another file or another version by the time the new copy is on the disk, the copy is removed and Changed
// returned. On Failed, `why` (when given) tells which step failed and the system's reason.
TReplaceResult ReplaceFileIfUnchanged(const std::string& path, std::string_view bytes, const TFileStamp& read,
                                      const TFileCalls& calls = TFileCalls::System(), std::string* why = nullptr);

} // namespace vorlund
