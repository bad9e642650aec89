// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game's windows as the program makes them, beside a note for the test player: once a match against the
// computer has begun, the cells of the computer's fleet are written to a file, one "column row" pair a line, so
// that a desktop test can play that match to the win by keys or clicks. With a plan (a file of the same form), the
// computer's fleet is the plan's instead, put in place as the battle begins and before the first shot, so that two
// builds of the game (Linux's and Windows') can be brought to the same state. Nothing of the windows changes.
// Usage: vorlund_fleet_note GAME-FOLDER NOTE-FILE [PLAN-FILE]
#include "match/MatchState.h"
#include "rules/fleet.h"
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

#include <optional>

int main(int argc, char* argv[])
{
    using namespace vorlund;
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const QString gameDir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString notePath = QString::fromLocal8Bit(argv[2]);
    std::optional<TBoard> plan;
    if (argc == 4) {
        QFile planFile(QString::fromLocal8Bit(argv[3]));
        if (!planFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return 2;
        plan = TBoard{};
        while (!planFile.atEnd()) {
            const QList<QByteArray> pair = planFile.readLine().simplified().split(' ');
            bool columnRead = false;
            bool rowRead = false;
            const int column = pair.value(0).toInt(&columnRead);
            const int row = pair.size() == 2 ? pair.value(1).toInt(&rowRead) : 0;
            if (!columnRead || !rowRead || !IsOnBoard(column, row))
                return 2;
            plan->at(column, row) = CellShip;
        }
        if (!ValidateFleet(*plan))
            return 2;
    }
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
        if (plan)
            Match.FleetBoard2 = *plan;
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
