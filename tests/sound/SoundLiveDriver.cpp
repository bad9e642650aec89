// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Plays the game's sounds through the real back end, the sound module loaded as the game loads it, while
// recording what the sound server outputs.
//
//   sound_live_driver playback APP_DIR OUT_DIR MONITOR_SOURCE
//   sound_live_driver server APP_DIR OUT_DIR MONITOR_SOURCE
//   sound_live_driver exit APP_DIR DELAY_MS SERVER_PID
//
// "playback" cuts the recording into stretches that must be loud or quiet, which sound-live-test.sh measures
// with sox, and checks the timing of what it heard itself: every one of a run of repeated effects starts, an
// effect cuts off the one before, the sea loops without a gap and starts again from its beginning; a sea file
// too large to decode costs neither memory nor the event loop's time, nor does a FIFO in the sea file's place
// hold up the effects. Each stretch goes to OUT_DIR as
// "NN-what.loud.raw" or "NN-what.quiet.raw" (16-bit signed mono at 22050 Hz).
//
// "server" has the script restart the sound server and then freeze it, asking by a file in OUT_DIR
// ("restart" or "freeze") and waiting for its answer ("restart.done", "freeze.done"): the sea and the effects
// are heard before, and again after the server came back; with the server frozen the event loop goes on and the
// shutdown returns. Before the shutdown it leaves "closing", from which the script times the exit.
//
// "exit" is one exit of many beside a server frozen at its end (ExitBesideAFrozenServer); the script counts them.
//
// APP_DIR holds Sys/*.wav. Exits non-zero when a check of its own fails.
#include "HangWatchdog.h"
#include "sound/LoadedSoundBackend.h"
#include "sound/SoundOptions.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorlund;

namespace {

constexpr int SampleRate = 22050;
constexpr int BytesPerSample = 2;

qint64 BytesFor(int milliseconds)
{
    return static_cast<qint64>(milliseconds) * SampleRate / 1000 * BytesPerSample;
}

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Records the monitor with parec, its standard output read through a pipe as it arrives.
//
// parec is started with posix_spawnp, not QProcess: QProcess starts a program through clone() with CLONE_VM (the
// child borrows the parent's memory until it runs the program), and ThreadSanitizer's clone() interceptor then runs
// its after-fork bookkeeping in the child on the parent's own thread state. From then on it no longer sees the
// main thread's mutexes, and reports each request handed to the sound thread under a mutex as a data race. glibc's
// posix_spawnp runs nothing of ThreadSanitizer's in the child.
class TRecorder {
public:
    TRecorder(const QString& monitor, QString outDir) : m_outDir(std::move(outDir))
    {
        const QList<QByteArray> arguments = {QByteArrayLiteral("parec"),
                                             QByteArrayLiteral("--device=") + monitor.toLocal8Bit(),
                                             QByteArrayLiteral("--raw"),
                                             QByteArrayLiteral("--format=s16le"),
                                             QByteArrayLiteral("--rate=") + QByteArray::number(SampleRate),
                                             QByteArrayLiteral("--channels=1"),
                                             QByteArrayLiteral("--latency-msec=20")};
        std::vector<char*> argv;
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO); // standard error stays the driver's
        if (posix_spawnp(&m_parec, "parec", &actions, nullptr, argv.data(), environ) != 0)
            m_parec = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        m_output = output[0];
        fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
        m_outputReady = std::make_unique<QSocketNotifier>(m_output, QSocketNotifier::Read);
        QObject::connect(m_outputReady.get(), &QSocketNotifier::activated, [this] { ReadOutput(); });
    }

    ~TRecorder()
    {
        m_outputReady.reset();
        if (m_output >= 0)
            close(m_output);
        if (m_parec <= 0)
            return;
        kill(m_parec, SIGTERM);
        QElapsedTimer waited;
        waited.start();
        while (waitpid(m_parec, nullptr, WNOHANG) == 0) {
            if (waited.hasExpired(2000)) {
                kill(m_parec, SIGKILL);
                waitpid(m_parec, nullptr, 0);
                break;
            }
            usleep(10000);
        }
    }

    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    // The first stretch of a recording is lost while the stream settles: wait until data flows, and a bit.
    bool WaitUntilRecording()
    {
        QElapsedTimer waited;
        waited.start();
        while (m_pcm.isEmpty()) {
            if (waited.hasExpired(10000) || m_parec <= 0 || m_outputEnded)
                return false;
            Wait(20);
        }
        Wait(700);
        return true;
    }

    // A point in the recording: what has arrived so far.
    qint64 Now()
    {
        ReadOutput();
        return m_pcm.size();
    }

    // Writes the stretch from..to milliseconds after the mark, once the recording holds it (it runs a
    // little behind the clock).
    void Keep(const char* what, bool loud, qint64 mark, int from, int to)
    {
        const qint64 begin = mark + BytesFor(from);
        WaitFor(begin + BytesFor(to - from));
        const QByteArray stretch = m_pcm.mid(begin, BytesFor(to - from));
        if (stretch.size() < BytesFor(to - from)) {
            std::fprintf(stderr, "driver: the recording ends before \"%s\" (%lld bytes, %lld wanted)\n", what,
                         static_cast<long long>(m_pcm.size()), static_cast<long long>(begin + BytesFor(to - from)));
            std::exit(1);
        }
        QFile file(QDir(m_outDir).filePath(QStringLiteral("%1-%2.%3.raw")
                                               .arg(++m_count, 2, 10, QLatin1Char('0'))
                                               .arg(QLatin1String(what), QLatin1String(loud ? "loud" : "quiet"))));
        if (!file.open(QIODevice::WriteOnly) || file.write(stretch) != stretch.size()) {
            std::fprintf(stderr, "driver: cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }

    // Milliseconds from the mark to the first sample above the level (a fraction of full scale) within the
    // given milliseconds after it, or -1.
    int Onset(qint64 mark, double level = 0.1, int within = 3000)
    {
        WaitFor(mark + BytesFor(within));
        const qint64 end = std::min<qint64>(m_pcm.size(), mark + BytesFor(within));
        for (qint64 at = mark & ~qint64(1); at + 1 < end; at += BytesPerSample) {
            if (std::abs(SampleAt(at)) > level * 32768)
                return static_cast<int>((at - mark) / BytesPerSample * 1000 / SampleRate);
        }
        return -1;
    }

    // As Onset, but looks at the recording as it arrives and answers as soon as the level is reached.
    int OnsetAsItComes(qint64 mark, double level, int within)
    {
        QElapsedTimer waited;
        waited.start();
        const qint64 end = mark + BytesFor(within);
        qint64 at = mark & ~qint64(1);
        while (at < end) {
            for (const qint64 arrived = std::min(Now(), end); at + 1 < arrived; at += BytesPerSample) {
                if (std::abs(SampleAt(at)) > level * 32768)
                    return static_cast<int>((at - mark) / BytesPerSample * 1000 / SampleRate);
            }
            if (waited.hasExpired(3000))
                break;
            Wait(2);
        }
        return -1;
    }

    // Milliseconds from the mark to the attack of a knock that cuts off whatever sounded before, or -1: the last
    // 5 ms above 0.55 of full scale before the first silence (15 ms below 0.05) within the given milliseconds,
    // when that silence comes 40 to 200 ms after it, as the knock's 0.12 s die away. A blast, loud at that level
    // too, never falls silent so soon by itself, and one merely stopped goes silent at once.
    int KnockOnset(qint64 mark, int within)
    {
        constexpr int Frame = 5; // milliseconds
        QElapsedTimer waited;
        waited.start();
        int loud = -1, quietFrames = 0;
        for (int frame = 0; frame * Frame < within; ++frame) {
            const qint64 end = Later(mark, (frame + 1) * Frame);
            while (Now() < end) {
                if (waited.hasExpired(3000))
                    return -1;
                Wait(2);
            }
            const double peak = Peak(mark, frame * Frame, (frame + 1) * Frame);
            if (peak > 0.55) {
                loud = frame * Frame;
                quietFrames = 0;
            } else if (peak < 0.05 && ++quietFrames == 3) {
                const int silence = (frame - 2) * Frame;
                if (loud < 0 || silence - loud < 40 || silence - loud > 200)
                    return -1;
                return loud;
            } else if (peak >= 0.05) {
                quietFrames = 0;
            }
        }
        return -1;
    }

    // The largest sample from..to milliseconds after the mark, as a fraction of full scale.
    double Peak(qint64 mark, int from, int to)
    {
        const qint64 begin = (mark + BytesFor(from)) & ~qint64(1);
        const qint64 end = mark + BytesFor(to);
        WaitFor(end);
        int peak = 0;
        for (qint64 at = std::max<qint64>(begin, 0); at + 1 < std::min<qint64>(end, m_pcm.size()); at += BytesPerSample)
            peak = std::max(peak, std::abs(SampleAt(at)));
        return peak / 32768.0;
    }

    // The mark moved on by the given milliseconds (negative: back).
    static qint64 Later(qint64 mark, int milliseconds) { return mark + BytesFor(milliseconds); }

    // Until the recording holds the given byte, or for three seconds at most.
    void WaitFor(qint64 end)
    {
        QElapsedTimer waited;
        waited.start();
        while (Now() < end && !waited.hasExpired(3000))
            Wait(10);
    }

private:
    // Appends what parec has written so far.
    void ReadOutput()
    {
        char block[65536];
        for (;;) {
            const ssize_t got = m_output >= 0 ? read(m_output, block, sizeof block) : 0;
            if (got > 0) {
                m_pcm.append(block, got);
            } else if (got == 0 || errno != EINTR) {
                if (got == 0 || errno != EAGAIN) {
                    m_outputEnded = true; // parec has ended
                    if (m_outputReady)
                        m_outputReady->setEnabled(false);
                }
                return;
            }
        }
    }

    int SampleAt(qint64 at) const
    {
        return static_cast<qint16>(static_cast<quint8>(m_pcm[at]) | (static_cast<quint8>(m_pcm[at + 1]) << 8));
    }

    pid_t m_parec = -1;
    int m_output = -1; // parec's standard output
    std::unique_ptr<QSocketNotifier> m_outputReady;
    bool m_outputEnded = false;
    QByteArray m_pcm;
    QString m_outDir;
    int m_count = 0;
};

void Expect(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "driver: FAILED: %s\n", what);
        std::exit(1);
    }
}

// Placing knocks 1.5 s apart, as a player places ships: each one is heard, as a sound of its own.
void EveryRepeatIsHeard(TRecorder& recorder, TSoundPlayer& player, int plays)
{
    std::vector<qint64> marks;
    for (int play = 0; play < plays; ++play) {
        marks.push_back(recorder.Now());
        player.PlayEffect(QStringLiteral("Sys/set.wav"));
        Wait(1500);
    }
    int heard = 0;
    for (int play = 0; play < plays; ++play) {
        const int onset = recorder.Onset(marks[play], 0.3, 600);
        // The knock lasts 0.12 s; the rest of its slot is quiet, so the onset found is this play's own.
        const bool quietAfter = onset >= 0 && recorder.Peak(marks[play], onset + 250, onset + 1300) < 0.03;
        std::printf("  knock %2d: %s (%d ms after the call)\n", play + 1,
                    onset < 0 ? "NOT HEARD" : (quietAfter ? "heard" : "heard, but not alone"), onset);
        heard += onset >= 0 && quietAfter ? 1 : 0;
    }
    std::printf("same effect %d times 1.5 s apart: %d heard\n", plays, heard);
    Expect(heard == plays, "every one of the knocks 1.5 s apart is heard");
}

// Twenty effects 0.2 s apart, the sinking blast (1.8 s long) and the short knock in turn: each starts, and each
// cuts off the one before. A blast still sounding would fill the end of a knock's slot; the knock is silent there.
// The recording is the clock: each effect's onset is looked for from where the recording stood when it was sent,
// and the next one goes 0.2 s after it, but not before the recording is Settled ms past this one's onset. On a busy
// machine a start that comes late then stretches the gap to the next instead of bringing the two together, where
// neither onset could be told apart; every one of the twenty must still be heard starting on its own.
void EachEffectCutsOffTheLast(TRecorder& recorder, TSoundPlayer& player)
{
    constexpr int Plays = 20;
    constexpr int Gap = 200;
    // A blast starting this far after a knock rises cleanly after the knock has died away.
    constexpr int Settled = 150;
    QElapsedTimer clock;
    clock.start();
    qint64 onset = -1; // where the latest effect's onset lies in the recording
    int started = 0, cut = 0, firstLatency = -1;
    qint64 widest = 0, sentAt = 0;
    for (int play = 0; play < Plays; ++play) {
        const bool blast = play % 2 == 0;
        if (play > 0) {
            while (clock.elapsed() < sentAt + Gap)
                Wait(2);
            if (onset >= 0)
                recorder.WaitFor(TRecorder::Later(onset, Settled));
            widest = std::max(widest, clock.elapsed() - sentAt);
        }
        const qint64 mark = recorder.Now();
        sentAt = clock.elapsed();
        player.PlayEffect(blast ? QStringLiteral("Sys/potopil.wav") : QStringLiteral("Sys/set.wav"));
        const int after = blast ? recorder.OnsetAsItComes(mark, 0.3, 600) : recorder.KnockOnset(mark, 600);
        std::printf("  %s %2d: %s\n", blast ? "blast" : "knock", play + 1,
                    after < 0 ? "NOT HEARD" : qPrintable(QStringLiteral("heard %1 ms after the call").arg(after)));
        if (after < 0)
            continue;
        if (play == 0)
            firstLatency = after;
        ++started;
        onset = TRecorder::Later(mark, after);
        // 130 ms into a knock it has died away; a blast still sounding would be loud there.
        if (!blast)
            cut += recorder.Peak(onset, 130, 170) < 0.12 ? 1 : 0;
    }
    std::printf("twenty effects 0.2 s apart (the widest gap %lld ms, the first heard %d ms after its call): %d of %d "
                "started, %d of %d blasts cut off by the next\n",
                static_cast<long long>(widest), firstLatency, started, Plays, cut, Plays / 2);
    Expect(started == Plays, "each of twenty effects 0.2 s apart starts");
    Expect(cut == Plays / 2, "each of twenty effects 0.2 s apart cuts off the one before");
    recorder.Keep("quick-effects-end-with-the-last", false, onset, 350, 1100);
}

// Runs the event loop for the given milliseconds, calling `turn` with its count every 50 ms, and returns the
// longest time the loop went without a turn (a call that blocks counts in full).
qint64 LongestStall(int milliseconds, const std::function<void(int)>& turn)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    int count = 0;
    QTimer ticks;
    ticks.setInterval(50);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        turn(count++);
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start();
    Wait(milliseconds);
    return std::max(longest, clock.elapsed() - last);
}

// The largest resident size of this process so far, in MB (VmHWM).
qint64 PeakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

// A 100 MB sea file of 8 kHz 8-bit sound, sparse on disk: decoded for the device it would take a gigabyte and
// seconds. It is skipped as a missing file is: no memory, no stall, and the effects go on.
void HugeSeaFileCostsNothing(const TLoadedSoundBackend& backend, ISoundBackend& sound)
{
    QTemporaryDir folder;
    Expect(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("Sys")), "a folder for the huge sea file");
    QFile file(folder.filePath(QStringLiteral("Sys/fon1.wav")));
    Expect(file.open(QIODevice::WriteOnly), "the huge sea file is written");
    constexpr quint32 DataBytes = 100'000'000;
    auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int at = 0; at < bytes; ++at)
            out += static_cast<char>((value >> (8 * at)) & 0xff);
        return out;
    };
    file.write("RIFF" + le(36 + DataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4)
               + le(1, 2) + le(8, 2) + "data" + le(DataBytes, 4));
    Expect(file.resize(file.size() + DataBytes), "the huge sea file has its length");
    file.close();

    Expect(backend.IsPlaying(), "the sound module is loaded");
    TSoundPlayer hugeSea(sound, folder.path() + QLatin1Char('/'));
    const qint64 before = PeakResidentMb();
    const qint64 stall = LongestStall(1500, [&hugeSea](int turn) {
        if (turn == 0)
            hugeSea.StartSeaLoop();
    });
    const qint64 after = PeakResidentMb();
    hugeSea.StopSeaLoop();
    std::printf(
        "a 100 MB sea file: longest stall of the event loop %lld ms, peak resident %lld MB before, %lld MB after\n",
        static_cast<long long>(stall), static_cast<long long>(before), static_cast<long long>(after));
    // Generous bounds that only a decode of the whole file breaks (five seconds, a gigabyte).
    Expect(stall < 1000, "a huge sea file does not stall the event loop");
    Expect(after - before < 200, "a huge sea file is not decoded");
}

// A sea file that is a FIFO: opening it for reading would wait for a writer for ever. It is skipped as a missing
// file is, and the effects asked for after it are still heard.
void FifoSeaFileBlocksNothing(TRecorder& recorder, ISoundBackend& sound, const QString& appDir)
{
    QTemporaryDir folder;
    Expect(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("Sys")), "a folder for the FIFO sea file");
    Expect(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Sys/fon1.wav"))).constData(), 0600) == 0,
           "the FIFO sea file is made");
    Expect(QFile::copy(appDir + QStringLiteral("Sys/popal.wav"), folder.filePath(QStringLiteral("Sys/popal.wav"))),
           "an effect beside the FIFO");
    TSoundPlayer fifoSea(sound, folder.path() + QLatin1Char('/'));
    fifoSea.StartSeaLoop();
    Wait(300);
    const qint64 mark = recorder.Now();
    fifoSea.PlayEffect(QStringLiteral("Sys/popal.wav"));
    Wait(600);
    recorder.Keep("effect-after-fifo-sea-file", true, mark, 100, 500);
    fifoSea.StopSeaLoop();
}

// Asks the script for a step ("restart", "freeze") and waits for its answer, the event loop running meanwhile.
void AskScript(const QString& outDir, const QString& step)
{
    QFile ask(QDir(outDir).filePath(step));
    Expect(ask.open(QIODevice::WriteOnly), "the request to the script is written");
    ask.close();
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(QDir(outDir).filePath(step + QStringLiteral(".done")))) {
        Expect(!waited.hasExpired(30000), "the script answers");
        Wait(50);
    }
}

// The sea heard within a few seconds, then four knocks, each heard.
void SeaAndEffectsAreHeard(const QString& monitor, const QString& outDir, TSoundPlayer& player, const char* when)
{
    TRecorder recorder(monitor, outDir);
    Expect(recorder.WaitUntilRecording(), "parec records the sink's monitor");
    const qint64 mark = recorder.Now();
    player.StartSeaLoop();
    const int seaOnset = recorder.Onset(mark, 0.03, 6000);
    std::printf("%s: sea heard %d ms after the recording started\n", when, seaOnset);
    Expect(seaOnset >= 0, "the sea is heard");
    player.StopSeaLoop();
    Wait(300);
    EveryRepeatIsHeard(recorder, player, 4);
}

// The server restarted mid-run: the sea and the effects are heard again. Then it freezes: the calls return, the
// event loop goes on, and the shutdown returns.
int ServerGoesAwayAndFreezes(const QString& appDir, const QString& outDir, const QString& monitor)
{
    TLoadedSoundBackend backend(QStringLiteral(VORLUND_SOUND_MODULE));
    TSoundPlayer player(backend, appDir);
    backend.StartLoading();
    SeaAndEffectsAreHeard(monitor, outDir, player, "before the restart");

    player.StartSeaLoop(); // sounding when the server goes
    AskScript(outDir, QStringLiteral("restart"));
    SeaAndEffectsAreHeard(monitor, outDir, player, "after the restart");

    player.StartSeaLoop();
    player.PlayEffect(QStringLiteral("Sys/potopil.wav"));
    AskScript(outDir, QStringLiteral("freeze"));
    const qint64 stall = LongestStall(2000, [&player](int turn) {
        if (turn % 3 == 0)
            player.PlayEffect(QStringLiteral("Sys/set.wav"));
        else
            turn % 3 == 1 ? player.StopSeaLoop() : player.StartSeaLoop();
    });
    std::printf("server frozen: longest stall of the event loop %lld ms\n", static_cast<long long>(stall));
    Expect(stall < 1000, "a frozen server does not stall the event loop");

    QFile closing(QDir(outDir).filePath(QStringLiteral("closing")));
    Expect(closing.open(QIODevice::WriteOnly), "the closing mark is written");
    closing.close();
    QElapsedTimer clock;
    clock.start();
    bool ended = false;
    {
        const testing::THangWatchdog watchdog(5, "the sound shutdown waits on a frozen server");
        ended = backend.Shutdown();
    }
    std::printf("sound shut down beside a frozen server in %lld ms\n", static_cast<long long>(clock.elapsed()));
    if (!ended)
        EndWithoutExitTimeTeardown(0);
    return 0;
}

// One exit as the game makes it, beside a sound server that freezes at its end: the module loaded, the sea asked
// for, `delay` ms for the device to open and play (a different moment of the opening for different delays), an
// effect, the server frozen, another effect, the shutdown, the end of the process. Prints "left behind" when the
// sound thread was; the exit code must be 0 and nothing else printed (no sanitizer report).
int ExitBesideAFrozenServer(const QString& appDir, int delay, pid_t server)
{
    TLoadedSoundBackend backend(QStringLiteral(VORLUND_SOUND_MODULE));
    TSoundPlayer player(backend, appDir);
    player.StartSeaLoop();
    backend.StartLoading();
    QElapsedTimer waited;
    waited.start();
    while (!backend.HasFinishedLoading() && !waited.hasExpired(10000))
        Wait(5);
    Expect(backend.IsPlaying(), "the sound module is loaded");
    Wait(delay);
    player.PlayEffect(QStringLiteral("Sys/popal.wav"));
    Expect(kill(server, SIGSTOP) == 0, "the sound server is frozen");
    player.PlayEffect(QStringLiteral("Sys/set.wav"));
    bool ended = false;
    {
        const testing::THangWatchdog watchdog(5, "the sound shutdown waits on a frozen server");
        ended = backend.Shutdown();
    }
    if (!ended) {
        std::printf("left behind\n");
        EndWithoutExitTimeTeardown(0);
    }
    return 0;
}

int Playback(const QString& appDir, const QString& outDir, const QString& monitor)
{
    TRecorder recorder(monitor, outDir);
    Expect(recorder.WaitUntilRecording(), "parec records the sink's monitor");

    auto backend = std::make_unique<TLoadedSoundBackend>(QStringLiteral(VORLUND_SOUND_MODULE));
    auto player = std::make_unique<TSoundPlayer>(*backend, appDir);
    auto boxes = std::make_unique<TSoundOptionBoxes>(*player);
    using enum TSoundBox;

    qint64 mark = recorder.Now();
    Wait(500);
    recorder.Keep("nothing-played", false, mark, 0, 500);

    // As at the window's creation. The file is 6 s long, quiet at its start and end and loudest in its middle.
    // Two effects sound over it early on; the sea sounds on after them, loops without a gap and is stopped in
    // its loud middle the second time round. Loud stretches are long enough to stay loud through a short stall
    // of a busy machine.
    mark = recorder.Now();
    player->StartSeaLoop();
    backend->StartLoading(); // after the window's creation, as the game does
    Wait(1000);
    const qint64 hitOverSea = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/popal.wav"));
    Wait(700);
    const qint64 missOverSea = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/mimo.wav"));
    Wait(7900);
    const int seaOnset = recorder.Onset(mark, 0.03);
    std::printf("sea heard %d ms after StartSeaLoop (the sound module loading meanwhile)\n", seaOnset);
    Expect(seaOnset >= 0, "the sea is heard");
    Expect(recorder.Peak(hitOverSea, 0, 400) > 0.45 && recorder.Peak(missOverSea, 0, 400) > 0.45,
           "effects are heard over the sea");
    recorder.Keep("sea-after-effects", true, mark, seaOnset + 2700, seaOnset + 5700);
    // No 10 ms without sea around the point where the file starts again.
    int gaps = 0;
    for (int at = seaOnset + 5700; at < seaOnset + 6300; at += 10)
        gaps += recorder.Peak(mark, at, at + 10) < 0.015 ? 1 : 0;
    std::printf("sea loop point: %d silent 10 ms windows\n", gaps);
    Expect(gaps == 0, "the sea loops without a gap");
    recorder.Keep("sea-looped", true, mark, seaOnset + 6300, seaOnset + 8500);

    mark = recorder.Now();
    boxes->SetChecked(CheckBoxSound1_1, false); // "Звук моря" off on the second tab
    Expect(!boxes->IsChecked(CheckBoxSound1) && !boxes->IsChecked(CheckBoxSound1_1), "both sea boxes unchecked");
    Wait(1000);
    recorder.Keep("sea-off", false, mark, 300, 1000);

    // Stopped in its loud middle, it starts again quietly from the beginning and swells as the file does.
    mark = recorder.Now();
    boxes->SetChecked(CheckBoxSound1, true);
    Expect(boxes->IsChecked(CheckBoxSound1_1), "both sea boxes checked again");
    Wait(3800);
    const int againOnset = recorder.Onset(mark, 0.03);
    Expect(againOnset >= 0, "the sea is heard again");
    const double opening = recorder.Peak(mark, againOnset + 100, againOnset + 1100);
    const double middle = recorder.Peak(mark, againOnset + 3000, againOnset + 3600);
    std::printf("sea again: peak %.2f in its first second, %.2f three seconds on\n", opening, middle);
    Expect(opening < 0.2 && middle > 0.3, "the sea starts again from the beginning of the file");
    recorder.Keep("sea-on-again", true, mark, againOnset + 100, againOnset + 1100);
    boxes->SetChecked(CheckBoxSound1, false);
    Wait(400);

    // The same effect again while it sounds starts it afresh: it is still heard after the first would end.
    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(900);
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(1500);
    recorder.Keep("same-effect-again", true, mark, 1950, 2350);
    std::printf("effect heard %d ms after PlayEffect\n", recorder.Onset(mark));

    EveryRepeatIsHeard(recorder, *player, 12);
    EachEffectCutsOffTheLast(recorder, *player);

    // The sinking blast sounds for 1.8 s; the later stretches use the same window of it.
    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(1300);
    recorder.Keep("effect", true, mark, 450, 1200);

    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(150);
    boxes->SetChecked(CheckBoxSound2_2, false); // "Звук выстрела" off on the second tab
    Expect(!boxes->IsChecked(CheckBoxSound2) && !boxes->IsChecked(CheckBoxSound2_2), "both shot boxes unchecked");
    Wait(1150);
    recorder.Keep("effect-silenced-by-option", false, mark, 450, 1200);

    mark = recorder.Now();
    boxes->SetChecked(CheckBoxSound2, true);
    Wait(600);
    recorder.Keep("shot-sound-on-plays-nothing", false, mark, 0, 600);

    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(150);
    player->PlayEffect(QStringLiteral("Sys/set.wav")); // a short knock cuts the blast off
    Wait(1150);
    recorder.Keep("effect-cut-by-next", false, mark, 450, 1200);

    {
        mark = recorder.Now();
        TSoundPlayer noFiles(*backend, appDir + QStringLiteral("no-such-folder/"));
        noFiles.StartSeaLoop();
        noFiles.PlayEffect(QStringLiteral("Sys/set.wav"));
        player->PlayEffect(QStringLiteral("Sys/nothere.wav"));
        Expect(player->EffectFileName() == appDir + QStringLiteral("Sys/nothere.wav"), "missing file is the file name");
        Wait(800);
        recorder.Keep("missing-files", false, mark, 0, 800);
    }
    HugeSeaFileCostsNothing(*backend, *backend);
    FifoSeaFileBlocksNothing(recorder, *backend, appDir);

    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/popal.wav"));
    Wait(600);
    recorder.Keep("effect-after-missing-file", true, mark, 100, 500);

    // The main window's destruction takes the player with it; the program then shuts the sound down.
    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(150);
    boxes.reset();
    player.reset();
    backend->Shutdown();
    Wait(1150);
    recorder.Keep("effect-ended-by-shutdown", false, mark, 450, 1200);
    backend.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc == 5 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "playback" && mode != "server" && mode != "exit") {
        std::fprintf(stderr,
                     "usage: %s playback|server APP_DIR OUT_DIR MONITOR_SOURCE\n"
                     "       %s exit APP_DIR DELAY_MS SERVER_PID\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString appDir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    if (mode == "exit")
        return ExitBesideAFrozenServer(appDir, std::atoi(argv[3]), static_cast<pid_t>(std::atol(argv[4])));
    const QString outDir = QString::fromLocal8Bit(argv[3]);
    const QString monitor = QString::fromLocal8Bit(argv[4]);
    QTimer::singleShot(100000, [] {
        std::fprintf(stderr, "driver: timed out\n");
        std::_Exit(3);
    });
    return mode == "playback" ? Playback(appDir, outDir, monitor) : ServerGoesAwayAndFreezes(appDir, outDir, monitor);
}
