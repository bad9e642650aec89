// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The permissions a file the game makes anew gets: from the umask on POSIX; Windows has none.
#pragma once

#include <cstdint>

namespace vorlund::platform {

// Permission bits as POSIX writes them (0640: read and write for the owner, read for the group).
using TFileMode = std::uint32_t;

// Reads the process's file mode creation mask once, without changing it, for the files made later. Called first
// in main, while the process has one thread; anything that makes a file without it reads the mask at its first
// use. Windows: nothing to read.
void RememberFileCreationMask();

// What a new file gets: POSIX 0666 less the mask read by RememberFileCreationMask; Windows 0666, what a new file
// gets there by default (read and write, the folder's inherited access list deciding for whom).
TFileMode NewFileMode();

} // namespace vorlund::platform
