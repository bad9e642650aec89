// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Start-up as the program does it, timed from the process's start to the first painted frame of the main window,
// with the steps in between. One start per run; scripts/startup-figures.sh runs it several times and takes
// medians. Usage: window_startup_bench [APP_DIR]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "BenchSupport.h"

#include "match/MatchState.h"
#include "platform/UserFolders.h"
#include "ui/BackgroundPicture.h"
#include "ui/FirstFrame.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the process started: its start time in clock ticks since boot, from /proc (10 ms steps).
double MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (starttime) counts from the closing parenthesis of the command name, which may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Notes when the watched widget is first painted.
class TFirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // The frame is complete once this paint and its siblings' have run and been flushed.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    using namespace vorlund;
    const double atMain = MillisecondsSinceProcessStart();
    QElapsedTimer clock;
    clock.start();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QImageReader::setAllocationLimit(static_cast<int>(MaxPictureDecodedBytes / (1024 * 1024)));
    const QString appDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : vorlund::platform::ExecutableFolder();
    PreloadBackgroundPicture(appDir);
    EnsureTahoma();
    EnsureDialogFont();
    const double application_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    TSilentSoundBackend sound;
    int result = 0;
    {
        TProgramWindows windows(Match, sound, appDir);
        TForm1& window = windows.MainWindow();
        const double window_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        TFirstPaint firstPaint;
        // The drawing area of the front tab is painted last of the big pieces of the first frame.
        window.ImageU1->installEventFilter(&firstPaint);
        window.show();
        // As in the program, the hidden dialogs and the shot symbols are made once the first frame is on the screen.
        AfterFirstFrame(window, [&windows] {
            windows.MakeDialogs();
            PrepareShotMarks();
        });
        const double shown_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
        application.exec();
        const double painted_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (!firstPaint.painted) {
            std::fprintf(stderr, "the window was not painted within 10 s\n");
            result = 1;
        }
        // One line of figures in milliseconds; the first is from the process's start, the others from main().
        std::printf("platform=%s process_to_main=%.0f application=%.1f main_window=%.1f shown=%.1f "
                    "first_paint=%.1f process_to_first_paint=%.0f cell=%d\n",
                    qPrintable(QApplication::platformName()), atMain, application_ms, window_ms, shown_ms, painted_ms,
                    atMain + painted_ms, Match.CellSize);
        window.hide();
    }
    return result;
}
