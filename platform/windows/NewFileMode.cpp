// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The Windows form of a new file's permissions: no umask; a new file takes its folder's inherited access list.
#include "platform/NewFileMode.h"

namespace vorlund::platform {

void RememberFileCreationMask() {}

TFileMode NewFileMode()
{
    return 0666;
}

} // namespace vorlund::platform
