// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Plays the sea loop and the effects through SDL2_mixer, from a thread that alone waits on the sound server.
#include "sound/SdlSoundBackend.h"

#include "sound/ServerStreams.h"
#include "sound/WavCost.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlund {

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A new effect on the effect channel halts the one still sounding there; the sea has a channel of its own.
constexpr int EffectChannel = 0;
constexpr int LoopChannel = 1;

// The device's format. 512 frames at 44.1 kHz is an 11.6 ms mixing buffer, which SDL also asks the sound
// server to hold as its target latency: a click's effect reaches the sink about 10 ms after the press, as fast
// as paplay starts the same file. Half of it dropped sounds on a loaded machine; twice it tripled the delay.
// SDL converts to the server's own format, so this format never changes and decoded files stay valid across
// a reopened device.
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr int DeviceFrameBytes = DeviceChannels * 2;
constexpr int DeviceFrames = 512;

// How often an open device is checked for a server that went away, and how often a missing one is tried again.
constexpr auto PollInterval = 250ms;
constexpr auto RetryInterval = 1s;
// An effect that could not be played within this time (no device yet) is dropped: it belongs to a past move.
constexpr auto EffectFreshness = 1s;
// How long the close may take to have the server end the device's stream; a thread still at it is left behind
// long before (TSdlSoundBackend::CloseWaitMs).
constexpr auto StreamEndingLimit = 1000ms;

// SDL's audio state belongs to the process: each worker holds this for its whole life.
std::mutex SdlOwner;

// Why the sound is silent, for whoever asks (QT_LOGGING_RULES="vorlund.sound.info=true"); warnings only by default,
// and the back end has none. The module's own category object: it registers with QtCore's one registry, so the
// rules apply to it as to the program's.
Q_LOGGING_CATEGORY(SoundLog, "vorlund.sound", QtWarningMsg)

// Opens a sound file for SDL without ever waiting: a FIFO, a device or a folder in its place is refused before
// anything reads it (opening a FIFO for reading would wait for a writer), as is a file that would cost more than
// MaxSoundDecodedBytes decoded or has no usable WAV header. Returns the file positioned at its start, for
// SDL_RWFromFP, or null with `problem` saying why.
FILE* OpenSoundFile(const QString& filePath, QString& problem)
{
    const int fd = open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem =
            errno == ENOENT ? QStringLiteral("missing") : QStringLiteral("cannot be opened: ") + qt_error_string(errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        problem = QStringLiteral("not a regular file");
        return nullptr;
    }
    // A regular file never makes a read wait; reads go on as on any file opened the ordinary way.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qint64 cost = -1;
    {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            cost = WavMemoryCost(file, DeviceRate, DeviceFrameBytes);
    }
    if (cost < 0 || cost > MaxSoundDecodedBytes || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        problem = cost < 0 ? QStringLiteral("no WAV file, or its header is unusable")
                           : QStringLiteral("too large: decoded it would take %1 bytes, more than %2")
                                 .arg(cost)
                                 .arg(MaxSoundDecodedBytes);
        return nullptr;
    }
    FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        problem = QStringLiteral("cannot be opened: ") + qt_error_string(errno);
        close(fd);
    }
    return stream;
}

} // namespace

// The state shared by a back end and its thread. The back end writes what is wanted; the thread plays it.
//
// Locking: what is wanted (the "Under m_mutex" members below) is only read or written with m_mutex held. The
// thread copies it under the lock (Take) and acts on the copy without the lock, so that no call into SDL or the
// sound server is ever made with m_mutex held and no caller waits for one. Its idle wait learns from one atomic
// flag only that something is wanted; what is wanted it takes afterwards, under the lock again. The file names are
// QStrings whose text the copies share with the callers' own: the text itself is never written once made, and its
// reference count is atomic, so either thread may let go of it last and free it.
class TSdlSoundWorker {
public:
    void WantLoop(const QString& filePath)
    {
        const std::lock_guard lock(m_mutex);
        m_loop = filePath;
        ++m_loopSerial;
        Wake();
    }

    void WantEffect(const QString& filePath)
    {
        const std::lock_guard lock(m_mutex);
        m_effect = filePath;
        m_effectAsked = TClock::now();
        ++m_effectSerial;
        Wake();
    }

    // Asks the thread to close everything and end, without waiting.
    void BeginFinish()
    {
        const std::lock_guard lock(m_mutex);
        AskToQuit();
    }

    // Asks the thread to close everything and end; true when it has within the time given. Otherwise the thread
    // is abandoned: it calls nothing more of SDL (see Run), and a later call returns false at once.
    bool Finish(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        AskToQuit();
        if (m_abandoned || m_finishedChanged.wait_for(lock, wait, [this] { return m_finished.load(); }))
            return m_finished;
        m_abandoned = true;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - m_quitAsked);
        lock.unlock();
        qCInfo(SoundLog,
               "the sound thread did not end within %lld ms of being asked to (it was %s); the program ends without "
               "its exit-time teardown",
               static_cast<long long>(waited.count()), StepName(m_step.load()));
        return false;
    }

    bool IsOpen() const { return m_open.load(); }

    void Run()
    {
        const std::lock_guard owner(SdlOwner);
        // SDL stays out of the program's way: no SIGINT/SIGTERM handlers of its own (the program ends on them as
        // before), only its audio part (no video, so no second X connection), and the PulseAudio driver unless
        // the user names another in SDL_AUDIODRIVER (a hint at default priority yields to the variable). Trying
        // ALSA after a missing server would print ALSA's complaints on a machine without sound.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio", SDL_HINT_DEFAULT);
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Vorlund");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Vorlund");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");

        TClock::time_point nextAttempt = TClock::now();
        for (;;) {
            const TClock::time_point now = TClock::now();
            if (IsQuitting())
                break;
            if (!m_open && now >= nextAttempt) {
                m_step = TStep::Opening;
                Open(); // may wait long on a server that does not answer; nothing else waits for it
                m_step = TStep::Playing;
                nextAttempt = TClock::now() + RetryInterval;
                continue;
            }
            if (m_open && m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED) {
                TellSilence(
                    QStringLiteral("the sound device stopped (the sound server went away); tried again every second"));
                Close(); // the server went away: tried again after RetryInterval
                nextAttempt = TClock::now() + RetryInterval;
                continue;
            }
            const TWanted wanted = Take();
            if (wanted.quit)
                break;
            if (wanted.loop) {
                Mix_HaltChannel(LoopChannel);
                if (Mix_Chunk* sample = SampleFor(*wanted.loop))
                    Mix_PlayChannel(LoopChannel, sample, -1); // from the beginning, over and over without a gap
            }
            if (wanted.effect) {
                Mix_HaltChannel(EffectChannel);
                if (Mix_Chunk* sample = SampleFor(*wanted.effect))
                    Mix_PlayChannel(EffectChannel, sample, 0);
            }
            if (wanted.loop || wanted.effect)
                continue;
            // Woken by a request, or to look at the device again; a missing device is tried at nextAttempt.
            std::unique_lock lock(m_mutex);
            m_wake.wait_until(lock, m_open ? now + PollInterval : nextAttempt, [this] { return m_wanted.load(); });
        }

        // In this order: nothing sounds, the device and its audio thread close, the samples go, then the library.
        // Each step is taken only while Finish still waits for it. Once Finish has given up (a server that does
        // not answer holds a step up), the thread is abandoned: it leaves SDL as it is, so that none of SDL's or
        // the sound server library's teardown can run beside the program's exit. (A step already under way when
        // Finish gives up goes on; the program then ends with _exit, running no exit-time destructors beside it.)
        const auto step = [this](TStep name, auto&& teardown) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_abandoned)
                    return false;
            }
            m_step = name;
            teardown();
            return true;
        };
        const auto freeSamples = [this] {
            for (Mix_Chunk* sample : std::as_const(m_samples))
                Mix_FreeChunk(sample);
            m_samples.clear();
        };
        const auto quitLibraries = [] {
            Mix_Quit();
            SDL_Quit();
        };
        // SDL's close waits for the server's next request for sound, which a sink playing long blocks makes only at
        // the end of its block; a stream the server has ended does not wait, so the stream is ended first (on
        // PulseAudio, and PipeWire's pulse service) after the mixer has gone silent.
        const auto endStream = [this] {
            Mix_HaltChannel(-1);
            const char* driver = SDL_GetCurrentAudioDriver();
            if (m_open && driver != nullptr && std::strcmp(driver, "pulseaudio") == 0)
                EndOwnPlaybackStreams(StreamEndingLimit);
        };
        const bool finished = step(TStep::EndingStream, endStream) && step(TStep::Closing, [this] { Close(); })
                              && step(TStep::FreeingSounds, freeSamples) && step(TStep::ShuttingDown, quitLibraries);
        const std::lock_guard lock(m_mutex);
        if (finished && !m_abandoned) {
            // Told under the lock, before Finish learns of it: Finish cannot give up meanwhile, and the program's
            // logging is still in place.
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - m_quitAsked);
            qCInfo(SoundLog,
                   "the sound thread has ended on its normal path: the device closed and SDL shut down %lld "
                   "ms after the close was asked for",
                   static_cast<long long>(took.count()));
        }
        m_finished = finished && !m_abandoned;
        m_finishedChanged.notify_all();
    }

private:
    // What the thread is doing, as Finish tells it when it gives up waiting.
    enum class TStep { Starting, Opening, Playing, EndingStream, Closing, FreeingSounds, ShuttingDown };

    static const char* StepName(TStep step)
    {
        switch (step) {
        case TStep::Starting:
            return "starting";
        case TStep::Opening:
            return "opening the sound device";
        case TStep::Playing:
            return "playing, not yet closing";
        case TStep::EndingStream:
            return "having the sound server end its stream";
        case TStep::Closing:
            return "closing the sound device";
        case TStep::FreeingSounds:
            return "freeing the decoded sounds";
        case TStep::ShuttingDown:
            return "shutting SDL down";
        }
        return "?";
    }

    // With m_mutex held.
    void AskToQuit()
    {
        if (!m_quit)
            m_quitAsked = TClock::now();
        m_quit = true;
        Wake();
    }

    // What the thread is to do next, copied under m_mutex: the end, or the loop and the effect asked for since it
    // last took them (only while the device is open: until then they wait). An effect asked for more than
    // EffectFreshness ago is taken as silence.
    struct TWanted {
        bool quit = false;
        std::optional<QString> loop;
        std::optional<QString> effect;
    };

    bool IsQuitting()
    {
        const std::lock_guard lock(m_mutex);
        return m_quit;
    }

    TWanted Take()
    {
        const std::lock_guard lock(m_mutex);
        TWanted wanted;
        wanted.quit = m_quit;
        if (m_open && m_loopSerial != m_loopPlayed) {
            wanted.loop = m_loop;
            m_loopPlayed = m_loopSerial;
        }
        if (m_open && m_effectSerial != m_effectPlayed) {
            wanted.effect = TClock::now() - m_effectAsked > EffectFreshness ? QString() : m_effect;
            m_effectPlayed = m_effectSerial;
        }
        m_wanted = false;
        return wanted;
    }

    // With m_mutex held: the thread is to take what is wanted now.
    void Wake()
    {
        m_wanted = true;
        m_wake.notify_one();
    }

    void Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            TellSilence(QStringLiteral("no sound server answers (SDL: %1); tried again every second")
                            .arg(QString::fromUtf8(SDL_GetError())));
            return;
        }
        if (Mix_OpenAudioDevice(DeviceRate, AUDIO_S16SYS, DeviceChannels, DeviceFrames, nullptr, 0) != 0) {
            TellSilence(QStringLiteral("the sound device was refused (SDL: %1); tried again every second")
                            .arg(QString::fromUtf8(Mix_GetError())));
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        if (!m_silence.isEmpty())
            qCInfo(SoundLog, "the sound device is open (SDL audio driver %s)", SDL_GetCurrentAudioDriver());
        m_silence.clear();
        Mix_AllocateChannels(2);
        // SDL_mixer keeps its device's number to itself; it is the one device open, and playing.
        m_device = 0;
        for (SDL_AudioDeviceID id = 1; id < 64 && m_device == 0; ++id) {
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
                m_device = id;
        }
        const std::lock_guard lock(m_mutex);
        m_loopPlayed = std::numeric_limits<quint64>::max(); // the wanted loop starts again on the new device
        m_open = true;
        m_wanted = true;
    }

    // Tells why nothing can sound, once for as long as the reason stays the same; nothing once the thread has been
    // abandoned (the program may be ending, its logging with it).
    void TellSilence(const QString& why)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_abandoned)
                return;
        }
        if (why != m_silence)
            qCInfo(SoundLog, "%s", qUtf8Printable(why));
        m_silence = why;
    }

    void Close()
    {
        if (!m_open)
            return;
        m_open = false;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The file decoded in the device's format, decoded on its first use and kept; null for a file that is
    // missing, is no regular file (a FIFO, a device, a folder), is no WAV file, would cost more than
    // MaxSoundDecodedBytes, or does not decode. Such a file is not kept: it is looked at again on its next use, and
    // the reason is told (once while it stays the same).
    Mix_Chunk* SampleFor(const QString& filePath)
    {
        if (filePath.isEmpty())
            return nullptr;
        if (Mix_Chunk* kept = m_samples.value(filePath))
            return kept;
        QString problem;
        Mix_Chunk* sample = nullptr;
        if (FILE* stream = OpenSoundFile(filePath, problem)) {
            SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE); // closes the file when done with it
            if (source == nullptr)
                std::fclose(stream);
            sample = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
            if (sample == nullptr)
                problem = QStringLiteral("does not decode: ") + QString::fromUtf8(Mix_GetError());
        }
        if (sample != nullptr) {
            qCDebug(SoundLog, "sound file decoded: %s", qUtf8Printable(filePath));
            m_samples.insert(filePath, sample);
            m_skipped.remove(filePath);
        } else if (m_skipped.value(filePath) != problem) {
            m_skipped.insert(filePath, problem);
            qCInfo(SoundLog, "sound file skipped: %s: %s", qUtf8Printable(filePath), qUtf8Printable(problem));
        }
        return sample;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;            // something is wanted, or the end
    std::condition_variable m_finishedChanged; // the thread has closed everything
    // Under m_mutex: what is wanted. A serial counts the requests, so that the thread sees each change once.
    QString m_loop; // empty: no loop
    quint64 m_loopSerial = 0;
    QString m_effect; // empty: silence the effect
    quint64 m_effectSerial = 0;
    TClock::time_point m_effectAsked;
    bool m_quit = false;
    TClock::time_point m_quitAsked;              // when m_quit was first set
    bool m_abandoned = false;                    // Finish has given up waiting: the thread touches SDL no more
    std::atomic<TStep> m_step = TStep::Starting; // set by the thread, read by Finish
    std::atomic<bool> m_finished = false; // the thread has closed everything and shut SDL down; set under m_mutex
    std::atomic<bool> m_wanted = false;   // something is to be taken; set and cleared under m_mutex
    // Under m_mutex too: what the thread has taken (Take; Open has the loop taken again on a new device).
    quint64 m_loopPlayed = 0;
    quint64 m_effectPlayed = 0;
    // The thread's own.
    std::atomic<bool> m_open = false;
    SDL_AudioDeviceID m_device = 0;
    QHash<QString, Mix_Chunk*> m_samples;
    QHash<QString, QString> m_skipped; // the files last skipped, each with the reason told
    QString m_silence;                 // why no device is open, as last told; empty while one is
};

TSdlSoundBackend::TSdlSoundBackend() : m_worker(std::make_shared<TSdlSoundWorker>())
{
    std::thread([worker = m_worker] { worker->Run(); }).detach();
}

TSdlSoundBackend::~TSdlSoundBackend()
{
    Finish();
}

void TSdlSoundBackend::BeginFinish()
{
    m_worker->BeginFinish();
}

bool TSdlSoundBackend::Finish()
{
    return m_worker->Finish(std::chrono::milliseconds(CloseWaitMs));
}

bool TSdlSoundBackend::IsOpen() const
{
    return m_worker->IsOpen();
}

void TSdlSoundBackend::StartLoop(const QString& filePath)
{
    m_worker->WantLoop(filePath);
}

void TSdlSoundBackend::StopLoop()
{
    m_worker->WantLoop(QString());
}

void TSdlSoundBackend::PlayEffect(const QString& filePath)
{
    m_worker->WantEffect(filePath);
}

void TSdlSoundBackend::StopEffect()
{
    m_worker->WantEffect(QString());
}

} // namespace vorlund
