// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The first drawing area of the game's main window as a start shows it, written to a PNG file at the window's
// device pixel ratio: run on Qt's offscreen platform with QT_SCALE_FACTOR, it gives the pixels that a start at that
// scale puts on a real screen, for a desktop test to compare with a screenshot. The windows are made as the
// program makes them, without sound.
// Usage: vorlund_area_picture GAME-FOLDER OUT.png
#include "match/MatchState.h"
#include "sound/SoundBackend.h"
#include "ui/FirstFrame.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/render/BoardFonts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace vorlund;
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorlund_area_picture GAME-FOLDER OUT.png\n");
        return 2;
    }
    const QString gameDir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString outPath = QString::fromLocal8Bit(argv[2]);
    QApplication::setApplicationName(QStringLiteral("Vorlund"));
    EnsureTahoma(gameDir + QStringLiteral("fonts"));
    EnsureDialogFont();

    TSilentSoundBackend sound;
    TProgramWindows windows(Match, sound, gameDir);
    windows.MainWindow().show();
    bool saved = false;
    AfterFirstFrame(windows.MainWindow(), [&windows, &outPath, &saved] {
        const QImage area = windows.MainWindow().ImageU1->grab().toImage();
        saved = area.save(outPath, "png");
        if (saved)
            std::printf("%s: %dx%d at device pixel ratio %g\n", qPrintable(outPath), area.width(), area.height(),
                        area.devicePixelRatio());
        QApplication::quit();
    });
    application.exec();
    if (!saved)
        std::fprintf(stderr, "could not write %s\n", qPrintable(outPath));
    return saved ? 0 : 1;
}
