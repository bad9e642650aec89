// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Replacing a file all or nothing: a new copy beside it, put in its place in one step that reaches the disk.
#pragma once

#include "platform/Files.h"

#include <string>
#include <string_view>
#include <system_error>

namespace vorlund::platform {

// Where the path leads through symbolic links: the path itself when it names no link; the target of a link, even
// one whose target does not exist yet (a dotfile manager's link before the first save). Windows: the path itself.
std::string ResolvedPath(const std::string& path);

struct TNewCopy {
    TFileHandle handle = NoFileHandle; // open for writing and held locked until it is closed
    std::string path;
    std::error_code error; // when no copy was made
};

// Makes a new, empty copy beside `target` (in its folder, named "." + its name + "." + six letters or digits),
// locked while it is open. It takes the permissions of the file under `target` when there is one (POSIX: the
// permission bits; Windows: the hidden and system attributes), else those of a new file (NewFileMode()).
TNewCopy MakeCopyBeside(const std::string& target);

// Puts the copy in the target's place in one step and makes that reach the disk: POSIX rename, then fsync of the
// folder; Windows MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH (one rename on the volume,
// which ReplaceFileW is not, and also where no file is there yet). On failure the target stays as it was.
bool PutCopyInPlace(const std::string& copy, const std::string& target, std::error_code& error);

// Removes a copy that was not put in place.
void RemoveCopy(const std::string& copy);

// A temporary copy this long untouched is no save in progress (a save's last write is followed by its rename
// within moments).
inline constexpr int LeftoverAgeSeconds = 10;

// Removes the copies of `target` that a save killed part-way left in its folder: regular files named as
// MakeCopyBeside names them, untouched for LeftoverAgeSeconds and locked by no one (a save holds its copy locked
// while it writes), so another copy's save under way is never disturbed. Links, folders and other names stay.
void RemoveLeftoverCopies(const std::string& target);

// Whether a folder entry is named as MakeCopyBeside names the copies of `name`.
bool IsCopyName(std::string_view entry, std::string_view name);

// The folder of a path with its separator ("." with one when the path has no folder), and the name in it.
struct TPathParts {
    std::string folder;
    std::string name;
};
TPathParts SplitPath(const std::string& path);

} // namespace vorlund::platform
