// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ending the process at once, without the exit-time teardown.
#pragma once

namespace vorlund::platform {

// Flushes the C streams and ends the process with `exitCode` at once (std::_Exit, on every system): no exit-time
// destructor and no atexit handler runs.
[[noreturn]] void EndProcessAtOnce(int exitCode);

} // namespace vorlund::platform
