// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Where no PulseAudio server plays the game's sound (Windows' own audio drivers), there is no stream to end.
#include "sound/ServerStreams.h"

namespace vorlund {

int EndOwnPlaybackStreams(std::chrono::milliseconds)
{
    return 0;
}

} // namespace vorlund
