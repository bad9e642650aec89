// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound back end on SDL2_mixer: one mixer channel for the effects, one looping channel for the sea.
#pragma once

#include "sound/SoundBackend.h"

#include <QString>

#include <memory>

namespace vorlund {

class TSdlSoundWorker;

// Plays WAV files through SDL2_mixer on the PulseAudio server (PipeWire's PulseAudio service works the same).
// Everything that may wait on the sound server or take long runs on a thread of the back end's own: opening
// the sound device, decoding a file (once, on its first use, and only when its header shows it within
// MaxSoundDecodedBytes), watching the device and opening it again when the server went away and came back,
// closing it. The calls only hand over what is wanted and return at once, from whichever thread, one at a
// time; without a sound server they are silent. An effect asked for while the device is not open is played
// when it opens within a second, else dropped; the sea loop wanted sounds whenever the device is open, from
// its beginning each time it opens.
//
// BeginFinish asks the thread to halt both channels, close the device and shut SDL down; Finish (or destruction)
// asks the same and waits for it at most CloseWaitMs. SDL's own close waits for the sound server's next request
// for sound and then sleeps two device buffers (22 ms at 512 frames); a server that answers does that well within
// the time. A thread that takes longer (a server that stopped answering, or one whose sink plays in blocks of a
// second or more) is abandoned, and vorlund.sound tells how long it was waited for and which step it was in: from then
// on it calls nothing more of SDL or SDL_mixer (the call it is in ends when it ends), and Finish returns false so that
// the program ends without exit-time destructors, which would otherwise run beside it. SDL's audio state belongs to the
// whole process: a new back end's thread waits until the previous one has finished.
class TSdlSoundBackend final : public ISoundBackend {
public:
    static constexpr int CloseWaitMs = 100;

    TSdlSoundBackend();
    ~TSdlSoundBackend() override;
    TSdlSoundBackend(const TSdlSoundBackend&) = delete;
    TSdlSoundBackend& operator=(const TSdlSoundBackend&) = delete;

    // True while the sound device is open (a sound server answered and has not gone away).
    bool IsOpen() const;

    void StartLoop(const QString& filePath) override;
    void StopLoop() override;
    void PlayEffect(const QString& filePath) override;
    void StopEffect() override;
    void BeginFinish() override;
    bool Finish() override;

private:
    std::shared_ptr<TSdlSoundWorker> m_worker; // shared with its thread, which may outlive this object
};

} // namespace vorlund
