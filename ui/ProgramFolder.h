// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The folder of the running program, where its Sys/ data lives.
#pragma once

#include <QString>

namespace vorlund {

// The program's own folder with a trailing "/": where its Sys/ data and, when writable, its settings live.
QString ExecutableFolder();

} // namespace vorlund
