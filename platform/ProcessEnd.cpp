// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ending the process at once: std::_Exit is the same call on every system.
#include "platform/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace vorlund::platform {

void EndProcessAtOnce(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace vorlund::platform
