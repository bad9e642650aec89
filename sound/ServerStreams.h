// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ending this process's playback streams on the PulseAudio server at once, for a close that does not wait on it.
#pragma once

#include <chrono>

namespace vorlund {

// Asks the PulseAudio server (PipeWire's pulse service alike) to end every playback stream of this process at once,
// dropping what it holds of them unplayed, through a connection of its own; gives up after `limit`. Returns how
// many streams it ended.
//
// Why: SDL 2.26's close of a PulseAudio device waits until the server next asks the device for sound, which a
// sink playing in long blocks (an idle null sink: up to two seconds) does only at the end of its block. A stream
// the server has ended wakes SDL's device thread at once, and the close then takes SDL's two buffers of silence.
int EndOwnPlaybackStreams(std::chrono::milliseconds limit);

} // namespace vorlund
