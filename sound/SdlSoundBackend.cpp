// Plays the sea loop and the effects through SDL2_mixer.
#include "sound/SdlSoundBackend.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

namespace vorlund {

namespace {

// A new effect on the effect channel halts the one still sounding there; the sea has a channel of its own.
constexpr int EffectChannel = 0;
constexpr int LoopChannel = 1;

// The device's format. 512 frames at 44.1 kHz is an 11.6 ms mixing buffer, which SDL also asks the sound
// server to hold as its target latency: a click's effect reaches the sink about 10 ms after the press, as fast
// as paplay starts the same file. Half of it dropped sounds on a loaded machine; twice it tripled the delay.
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr int DeviceFrames = 512;

// Checked first so that a missing file costs nothing and a file that appears later is used.
bool IsReadableFile(const QString& filePath)
{
    const QFileInfo info(filePath);
    return info.isFile() && info.isReadable();
}

} // namespace

TSdlSoundBackend::TSdlSoundBackend()
{
    // SDL stays out of the program's way: no SIGINT/SIGTERM handlers of its own (the program ends on them as
    // before), only its audio part (no video, so no second X connection), and the PulseAudio driver unless
    // the user names another in SDL_AUDIODRIVER (a hint at default priority yields to the variable). Trying
    // ALSA after a missing server would print ALSA's complaints on a machine without sound.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Vorlund");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Vorlund");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Quit();
        return;
    }
    if (Mix_OpenAudioDevice(DeviceRate, AUDIO_S16SYS, DeviceChannels, DeviceFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        return;
    }
    Mix_AllocateChannels(2);
    m_open = true;
}

TSdlSoundBackend::~TSdlSoundBackend()
{
    if (!m_open)
        return;
    // In this order: nothing sounds, the samples go, the device and its audio thread close, then the library.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* sample : std::as_const(m_samples))
        Mix_FreeChunk(sample);
    m_samples.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

void TSdlSoundBackend::StartLoop(const QString& filePath)
{
    StopLoop();
    if (Mix_Chunk* sample = SampleFor(filePath))
        Mix_PlayChannel(LoopChannel, sample, -1); // from the beginning, over and over without a gap
}

void TSdlSoundBackend::StopLoop()
{
    if (m_open)
        Mix_HaltChannel(LoopChannel);
}

void TSdlSoundBackend::PlayEffect(const QString& filePath)
{
    StopEffect();
    if (Mix_Chunk* sample = SampleFor(filePath))
        Mix_PlayChannel(EffectChannel, sample, 0);
}

void TSdlSoundBackend::StopEffect()
{
    if (m_open)
        Mix_HaltChannel(EffectChannel);
}

Mix_Chunk* TSdlSoundBackend::SampleFor(const QString& filePath)
{
    if (!m_open)
        return nullptr;
    if (Mix_Chunk* kept = m_samples.value(filePath))
        return kept;
    if (!IsReadableFile(filePath))
        return nullptr;
    // A file that cannot be decoded is not kept: it is tried again on its next use, silently.
    Mix_Chunk* sample = Mix_LoadWAV(QFile::encodeName(filePath).constData());
    if (sample != nullptr)
        m_samples.insert(filePath, sample);
    return sample;
}

} // namespace vorlund
