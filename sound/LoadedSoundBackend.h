// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's sound back end as the program holds it: the sound module, loaded on a worker thread after start-up.
#pragma once

#include "sound/SoundBackend.h"
#include "sound/SoundModule.h"

#include <QObject>
#include <QString>

#include <future>
#include <memory>

namespace vorlund {

// Stands in for the back end of the sound module at `modulePath` (see SoundModule.h). Until StartLoading() has
// loaded it and made its back end, calls are remembered rather than played: the
// loop last asked for and the effect last asked for are handed to the module's back end when it is ready, in the
// GUI thread. A module that is missing or does not load leaves the game silent; the category vorlund.sound tells
// why. The module stays loaded to the end of the process once loaded. Lives in the GUI thread.
class TLoadedSoundBackend final : public QObject, public ISoundBackend {
    Q_OBJECT

public:
    explicit TLoadedSoundBackend(QString modulePath, QObject* parent = nullptr);
    // Shutdown().
    ~TLoadedSoundBackend() override;

    // Waits for a load still under way (the module's libraries; nothing there waits on the sound server), then
    // finishes and destroys the module's back end, which closes the sound device, waiting for it at most about
    // 100 ms (see TSdlSoundBackend). The program calls it before its application object goes; afterwards every
    // call is silent. True when the sound has ended completely (or there was none); false when the back end's
    // thread was left behind, still waiting on the sound server: the program must then end without exit-time
    // destructors (EndWithoutExitTimeTeardown). Calls after the first return the first one's answer.
    bool Shutdown();
    // The window closes: the module's back end starts closing the sound device at once (see
    // ISoundBackend::BeginFinish); Shutdown waits for it later. A load still under way is left to Shutdown.
    void BeginFinish() override;

    // Loads the module on a worker thread; its back end takes over once the event loop picks up the result.
    // Calls after the first do nothing.
    void StartLoading();
    // Loads the module only once a sound is wanted: at once when a loop or an effect is already waiting,
    // otherwise at the first StartLoop, PlayEffect or PrepareEffects. For a start with every sound option off,
    // which then holds neither the sound libraries nor a sound device.
    void LoadOnFirstUse();
    // True once the load has ended, whether or not a back end came of it.
    bool HasFinishedLoading() const { return finished_; }
    // True while the module's back end plays the calls.
    bool IsPlaying() const { return backend_ != nullptr; }

    void StartLoop(const QString& filePath) override;
    void StopLoop() override;
    void PlayEffect(const QString& filePath) override;
    void StopEffect() override;
    void PrepareEffects() override;

private:
    void Adopt();
    void LoadIfWaitingForUse();

    QString modulePath_;
    std::future<std::unique_ptr<ISoundBackend>> loading_;
    bool finished_ = false;
    bool shutDown_ = false;
    bool endedCleanly_ = true; // Shutdown's answer
    bool loadOnFirstUse_ = false;
    std::unique_ptr<ISoundBackend> backend_;
    QString wantedLoop_;   // remembered until the back end is ready; empty for none
    QString wantedEffect_; // likewise
};

// For main() when Shutdown returned false: once main has returned and its objects are gone (the application
// object's teardown included), the process ends with `exitCode` at once, before any exit-time destructor runs and
// with its output flushed. The sound thread left behind may still be inside the sound server's library, whose
// own exit-time teardown must not run beside it. Statics first used after this call are destroyed before it acts.
void EndWithoutExitTimeTeardown(int exitCode);

} // namespace vorlund
