// The sound back end on SDL2_mixer: one mixer channel for the effects, one looping channel for the sea.
#pragma once

#include "sound/SoundBackend.h"

#include <QHash>
#include <QString>

struct Mix_Chunk;

namespace vorlund {

// Plays WAV files through SDL2_mixer on the PulseAudio server (PipeWire's PulseAudio service works the same).
// Construction opens the sound device and may take a while (a connection to the sound server), so it belongs
// on a worker thread; the calls then come from one thread at a time and return at once. Each file is decoded
// once, on its first use, and kept. Without a sound server every call is silent. Destruction halts both
// channels, closes the device and shuts the sound library down, so no audio thread outlives the object.
// SDL's audio state belongs to the whole process: at most one of these lives at a time.
class TSdlSoundBackend final : public ISoundBackend {
public:
    TSdlSoundBackend();
    ~TSdlSoundBackend() override;
    TSdlSoundBackend(const TSdlSoundBackend&) = delete;
    TSdlSoundBackend& operator=(const TSdlSoundBackend&) = delete;

    // True while the sound device is open (a sound server answered).
    bool IsOpen() const { return m_open; }

    void StartLoop(const QString& filePath) override;
    void StopLoop() override;
    void PlayEffect(const QString& filePath) override;
    void StopEffect() override;

private:
    Mix_Chunk* SampleFor(const QString& filePath);

    bool m_open = false;
    QHash<QString, Mix_Chunk*> m_samples; // decoded files, in the device's format
};

} // namespace vorlund
