// Plays the game's sounds through the real back end, the sound module loaded as the game loads it, while recording what the sound server outputs, and cuts
// the recording into stretches that must be loud or quiet; sound-live-test.sh measures them with sox.
//
//   sound_live_driver APP_DIR OUT_DIR MONITOR_SOURCE
//
// APP_DIR holds Sys/*.wav. Each stretch goes to OUT_DIR as "NN-what.loud.raw" or "NN-what.quiet.raw"
// (16-bit signed mono at 22050 Hz). Exits non-zero when a check of its own (the boxes' states) fails.
#include "sound/LoadedSoundBackend.h"
#include "sound/QtSoundBackend.h"
#include "sound/SoundOptions.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

class TRecorder {
public:
    TRecorder(const QString& monitor, QString outDir)
        : m_outDir(std::move(outDir))
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput,
                         [this] { m_pcm += m_parec.readAllStandardOutput(); });
        m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + monitor, QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(SampleRate), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=20")});
    }

    ~TRecorder()
    {
        m_parec.terminate();
        if (!m_parec.waitForFinished(2000))
            m_parec.kill();
        m_parec.waitForFinished(2000);
    }

    // The first stretch of a recording is lost while the stream settles: wait until data flows, and a bit.
    bool WaitUntilRecording()
    {
        QElapsedTimer waited;
        waited.start();
        while (m_pcm.isEmpty()) {
            if (waited.hasExpired(10000) || m_parec.state() == QProcess::NotRunning)
                return false;
            Wait(20);
        }
        Wait(700);
        return true;
    }

    // A point in the recording: what has arrived so far.
    qint64 Now()
    {
        m_pcm += m_parec.readAllStandardOutput();
        return m_pcm.size();
    }

    // Writes the stretch from..to milliseconds after the mark, once the recording holds it (it runs a
    // little behind the clock).
    void Keep(const char* what, bool loud, qint64 mark, int from, int to)
    {
        const qint64 begin = mark + BytesFor(from);
        QElapsedTimer waited;
        waited.start();
        while (Now() < begin + BytesFor(to - from) && !waited.hasExpired(3000))
            Wait(10);
        const QByteArray stretch = m_pcm.mid(begin, BytesFor(to - from));
        if (stretch.size() < BytesFor(to - from)) {
            std::fprintf(stderr, "driver: the recording ends before \"%s\" (%lld bytes, %lld wanted)\n", what,
                         static_cast<long long>(m_pcm.size()), static_cast<long long>(begin + BytesFor(to - from)));
            std::exit(1);
        }
        QFile file(QDir(m_outDir).filePath(
            QStringLiteral("%1-%2.%3.raw").arg(++m_count, 2, 10, QLatin1Char('0')).arg(QLatin1String(what),
                                                                                      QLatin1String(loud ? "loud" : "quiet"))));
        if (!file.open(QIODevice::WriteOnly) || file.write(stretch) != stretch.size()) {
            std::fprintf(stderr, "driver: cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }

    // Milliseconds from the mark to the first sample above a tenth of full scale, or -1.
    int Onset(qint64 mark)
    {
        Now();
        for (qint64 at = mark & ~qint64(1); at + 1 < m_pcm.size(); at += BytesPerSample) {
            const auto sample = static_cast<qint16>(static_cast<quint8>(m_pcm[at]) | (static_cast<quint8>(m_pcm[at + 1]) << 8));
            if (sample > 3277 || sample < -3277)
                return static_cast<int>((at - mark) / BytesPerSample * 1000 / SampleRate);
        }
        return -1;
    }

private:
    QProcess m_parec;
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s APP_DIR OUT_DIR MONITOR_SOURCE\n", argv[0]);
        return 2;
    }
    const QString appDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "driver: timed out\n");
        std::_Exit(3);
    });

    TRecorder recorder(QString::fromLocal8Bit(argv[3]), outDir);
    Expect(recorder.WaitUntilRecording(), "parec records the sink's monitor");

    auto backend = std::make_unique<TLoadedSoundBackend>(QStringLiteral(VORLUND_SOUND_MODULE));
    auto player = std::make_unique<TSoundPlayer>(*backend, appDir);
    auto boxes = std::make_unique<TSoundOptionBoxes>(*player);
    using enum TSoundBox;

    qint64 mark = recorder.Now();
    Wait(500);
    recorder.Keep("nothing-played", false, mark, 0, 500);

    // As at the window's creation. The file is 6 s long: the stretch after its end shows that it loops. Loud
    // stretches are long enough to stay loud through a short stall of a busy machine.
    mark = recorder.Now();
    player->StartSeaLoop();
    backend->StartLoading(); // after the window's creation, as the game does
    Wait(7300);
    recorder.Keep("sea", true, mark, 400, 5800);
    recorder.Keep("sea-looped", true, mark, 6300, 7300);
    std::printf("sea heard %d ms after StartSeaLoop\n", recorder.Onset(mark));

    mark = recorder.Now();
    boxes->SetChecked(CheckBoxSound1_1, false); // "Звук моря" off on the second tab
    Expect(!boxes->IsChecked(CheckBoxSound1) && !boxes->IsChecked(CheckBoxSound1_1), "both sea boxes unchecked");
    Wait(1000);
    recorder.Keep("sea-off", false, mark, 300, 1000);

    mark = recorder.Now();
    boxes->SetChecked(CheckBoxSound1, true);
    Expect(boxes->IsChecked(CheckBoxSound1_1), "both sea boxes checked again");
    Wait(1000);
    recorder.Keep("sea-on-again", true, mark, 400, 1000);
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
        TQtSoundBackend noFilesBackend;
        TSoundPlayer noFiles(noFilesBackend, appDir + QStringLiteral("no-such-folder/"));
        noFiles.StartSeaLoop();
        player->PlayEffect(QStringLiteral("Sys/nothere.wav"));
        Expect(player->EffectFileName() == appDir + QStringLiteral("Sys/nothere.wav"), "missing file is the file name");
        Wait(800);
        recorder.Keep("missing-files", false, mark, 0, 800);
    }

    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/popal.wav"));
    Wait(600);
    recorder.Keep("effect-after-missing-file", true, mark, 100, 500);

    // The main window's destruction takes the player with it.
    mark = recorder.Now();
    player->PlayEffect(QStringLiteral("Sys/potopil.wav"));
    Wait(150);
    boxes.reset();
    player.reset();
    backend.reset();
    Wait(1150);
    recorder.Keep("effect-ended-by-destruction", false, mark, 450, 1200);
    return 0;
}
