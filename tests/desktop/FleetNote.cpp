// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's windows as the program makes them, beside a note for the test player: once a match against the
// computer has begun, the cells of the computer's fleet are written to a file, one "column row" pair a line, so
// that a desktop test can play that match to the win by keys. Nothing of the windows changes.
// Usage: vorlund_fleet_note GAME-FOLDER NOTE-FILE
#include "match/MatchState.h"
#include "sound/LoadedSoundBackend.h"
#include "sound/SoundModule.h"
#include "ui/FirstFrame.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char* argv[])
{
    using namespace vorlund;
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString gameDir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString notePath = QString::fromLocal8Bit(argv[2]);
    QApplication::setApplicationName(QStringLiteral("Vorlund"));
    EnsureTahoma(gameDir + QStringLiteral("fonts"));
    EnsureDialogFont();

    TLoadedSoundBackend sound(SoundModulePath(gameDir));
    TProgramWindows windows(Match, sound, gameDir);
    windows.MainWindow().show();
    sound.LoadOnFirstUse();
    AfterFirstFrame(windows.MainWindow(), [&windows] {
        windows.MakeDialogs();
        PrepareShotMarks();
    });

    QTimer watch;
    bool noted = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!Match.Fighting || !Match.VsComputer) {
            noted = false;
            return;
        }
        if (noted)
            return;
        QFile note(notePath);
        if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        for (int row = 1; row <= BoardSize; ++row)
            for (int column = 1; column <= BoardSize; ++column)
                if (Match.FleetBoard2.at(column, row) == CellShip)
                    note.write(QByteArray::number(column) + ' ' + QByteArray::number(row) + '\n');
        noted = true;
    });
    watch.start(20);
    const int result = application.exec();
    sound.Shutdown();
    return result;
}
