// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a WAV file will cost in memory once decoded for the sound device, read from its header alone.
#pragma once

#include <QtGlobal>

class QIODevice;

namespace vorlund {

// No sound file of the game may cost more: three minutes of 44.1 kHz 16-bit stereo, where the sea loop costs
// about 1 MB. A file over it is skipped as a missing one is, before anything of it is decoded.
inline constexpr qint64 MaxSoundDecodedBytes = 32LL * 1024 * 1024;

// The larger of the file's sound data and that data decoded to `deviceRate` frames a second of
// `deviceFrameBytes` bytes each: what playing the file holds in memory. Only the RIFF header and the chunk
// headers are read; the data size is the declared one, or what the file holds when that is less. Formats whose
// samples are packed (ADPCM) are counted at their bits per sample, which errs on the large side. -1 when the
// file is no WAV file or its header is unusable (no format or data chunk, zero channels, rate or bits).
qint64 WavMemoryCost(QIODevice& file, int deviceRate, int deviceFrameBytes);

} // namespace vorlund
