// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the game needs from the platform's sound: one looping background and one effect at a time.
#pragma once

#include <QString>

namespace vorlund {

// Every call returns at once; nothing waits for a sound to end. A file that is missing or cannot be played,
// or a machine without a sound device, makes the call silent: no message, no delay, no error.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;

    // Plays the file over and over from its beginning until StopLoop. A loop already sounding is replaced.
    virtual void StartLoop(const QString& filePath) = 0;
    virtual void StopLoop() = 0;

    // Cuts off the effect still sounding, then plays the file once. The loop sounds on beneath it.
    virtual void PlayEffect(const QString& filePath) = 0;
    // Silences the effect still sounding; nothing happens when none is.
    virtual void StopEffect() = 0;

    // Effects are about to be asked for: whatever must be ready for them to sound at once is readied now.
    virtual void PrepareEffects() {}

    // The program is about to end: every sound ends and the device starts closing now, without waiting, so that the
    // close goes on while the program tears its windows down. Finish still follows.
    virtual void BeginFinish() {}

    // Ends every sound and closes the device, waiting a bounded time (the real back end: about 100 ms). True when
    // all of it has ended; false when a thread of the back end is still busy with the sound server and was left
    // behind: it touches the sound libraries no more, and the process then ends without running exit-time
    // destructors (see EndWithoutExitTimeTeardown). Afterwards every call is silent; later calls return the same.
    virtual bool Finish() { return true; }
};

// Plays nothing: for programs that show the window without sound (benchmarks, screenshots).
class TSilentSoundBackend final : public ISoundBackend {
public:
    void StartLoop(const QString&) override {}
    void StopLoop() override {}
    void PlayEffect(const QString&) override {}
    void StopEffect() override {}
};

} // namespace vorlund
