// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading and replacing the settings file on disk: only regular files of a bounded size are read, and a
// replacement commits only when every byte has reached the disk. The operating system's side of it is the
// platform layer's (platform/Files.h, platform/FileReplace.h); its calls here go through TFileCalls.
#pragma once

#include "platform/FileReplace.h"
#include "platform/Files.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace vorlund {

// A larger settings file is no settings file of the game's; it is left alone.
inline constexpr std::size_t MaxSettingsFileSize = std::size_t{1024} * 1024;

// The calls that reading and replacing make, replaceable so that tests can count them or make one fail. A call that
// fails says why in its error code.
struct TFileCalls {
    std::function<platform::TOpenedFile(const std::string& path)> open;
    std::function<std::ptrdiff_t(platform::TFileHandle file, void* buffer, std::size_t size, std::error_code& error)>
        read;
    std::function<std::ptrdiff_t(platform::TFileHandle file, const void* buffer, std::size_t size,
                                 std::error_code& error)>
        write;
    std::function<bool(platform::TFileHandle file, std::error_code& error)> flush;
    std::function<bool(platform::TFileHandle file, std::error_code& error)> close;
    // Puts the new copy in the file's place (platform::PutCopyInPlace).
    std::function<bool(const std::string& copy, const std::string& target, std::error_code& error)> rename;

    static const TFileCalls& System();
};

enum class TFileState {
    Missing,   // nothing is there
    Read,      // bytes holds the whole file
    Unreadable // not a regular file, larger than the limit, or a read failed
};

// Which file was read, and which version of it: a save compares it with what lies under the name just before it
// puts its copy in the file's place.
using TFileStamp = platform::TFileStamp;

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
// same folder, checks every write, flushes it to disk and only then puts it in the old one's place. On any failure
// the new file is removed, the old one stays exactly as it was, and false is returned. The new file takes the
// old one's permissions. Temporary copies of the file that a killed save left behind are removed first
// (platform::RemoveLeftoverCopies). (Not "ReplaceFile": <windows.h> makes that name a macro.)
bool ReplaceSettingsFile(const std::string& path, std::string_view bytes,
                         const TFileCalls& calls = TFileCalls::System());

enum class TReplaceResult {
    Replaced,
    Failed, // nothing changed; the reason is given
    Changed // the file is not the one read any more: nothing changed, read it again
};

// As ReplaceSettingsFile, but only over the file read as `read`: when what lies under the name (the link followed) is
// another file or another version by the time the new copy is on the disk, the copy is removed and Changed
// returned. On Failed, `why` (when given) tells which step failed and the system's reason.
TReplaceResult ReplaceSettingsFileIfUnchanged(const std::string& path, std::string_view bytes, const TFileStamp& read,
                                              const TFileCalls& calls = TFileCalls::System(),
                                              std::string* why = nullptr);

} // namespace vorlund
