// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The folders the game's files live in: the program's own and the user's settings folder; paths for the file calls.
#pragma once

#include <QString>

#include <string>

namespace vorlund::platform {

// The running program's folder with a trailing "/": where its Sys/ data and, when it can be written, its settings
// live. Qt finds it on every system.
QString ExecutableFolder();

// The user's folder for the game's settings, for when the program's folder cannot be written (an installed game):
//   Linux    "Vorlund" in $XDG_CONFIG_HOME when that is an absolute path (a relative one is ignored), else in
//            ~/.config; the home folder is $HOME or, when it is unset or empty, the user's entry in the password
//            database.
//   Windows  "Vorlund" in %APPDATA%, the user's roaming application data (the shell's own folder when the variable
//            is unset or no absolute path): for a game under "Program Files", which only an administrator writes.
// Written with "/"; empty when no absolute folder is found.
QString UserSettingsFolder();

// A path as the calls of Files.h and FileReplace.h take it (POSIX: the file system's bytes, as Qt encodes file
// names; Windows: UTF-8, every name kept), and back.
std::string FilePathBytes(const QString& path);
QString FilePathText(const std::string& path);

} // namespace vorlund::platform
