// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Latency of a player's shot on the real main window: from the mouse press on the drawing area to the end of the
// handler (shot, redraw of both drawing areas, repaint of the window, pending events run). Every shot hits, so no
// pause follows and the computer never moves. Usage: window_shot_bench [--shots N]   (offscreen unless
// QT_QPA_PLATFORM says otherwise)
#include "BenchSupport.h"

#include "computer/Targeting.h"
#include "match/MatchState.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/render/BoardFonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>

int main(int argc, char* argv[])
{
    using namespace vorlund;
    const int shots = bench::CountOption(argc, argv, "--shots", 3000);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    EnsureTahoma();
    EnsureDialogFont();

    QTemporaryDir folder;
    TSilentSoundBackend sound;
    TProgramWindows windows(Match, sound, folder.path());
    windows.MakeDialogs();
    TForm1& window = windows.MainWindow();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // A battle against the computer with player 1 to shoot.
    bench::StartBattleAgainstComputer(Match);

    const int c = Match.CellSize;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(shots));
    QElapsedTimer clock;
    while (static_cast<int>(micros.size()) < shots) {
        // A fresh fleet and record for every 19 shots: the 20th hit would end the match.
        AutoPlaceFleet(Match.FleetBoard2);
        ClearBoard(Match.ShotBoard1);
        window.DrawBoards();
        std::vector<QPoint> targets;
        for (int column = 1; column <= BoardSize; ++column)
            for (int row = 1; row <= BoardSize; ++row)
                if (Match.FleetBoard2.at(column, row) == CellShip)
                    targets.emplace_back(RightGridLeft(GridLeft, c) + (column - 1) * c + c / 2,
                                         GridTop + (row - 1) * c + c / 2);
        for (int i = 0; i + 1 < static_cast<int>(targets.size()) && static_cast<int>(micros.size()) < shots; ++i) {
            clock.start();
            QTest::mousePress(window.ImageU1, Qt::LeftButton, Qt::NoModifier, targets[i]);
            micros.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
            QTest::mouseRelease(window.ImageU1, Qt::LeftButton, Qt::NoModifier, targets[i]);
            if (!Match.Fighting || !Match.Player1Turn) {
                std::fprintf(stderr, "a shot did not hit; the benchmark's set-up is wrong\n");
                return 1;
            }
        }
    }
    std::printf("player's shot on the real window (%s, %d shots, cell %d px): median %.0f us, 90%% %.0f us, "
                "99%% %.0f us, max %.0f us\n",
                qPrintable(QApplication::platformName()), shots, c, bench::Percentile(micros, 0.5),
                bench::Percentile(micros, 0.9), bench::Percentile(micros, 0.99), bench::Percentile(micros, 1.0));

    // The parts of a shot's handling, alone: the redraw of both drawing areas, and that redraw followed by the
    // handler's refresh (the whole window repainted, pending events run).
    const auto timeOf = [&](const std::function<void()>& step) {
        std::vector<double> samples;
        for (int i = 0; i < 300; ++i) {
            clock.start();
            step();
            samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
        }
        return bench::Percentile(samples, 0.5);
    };
    const double redraw = timeOf([&] { window.DrawBoards(); });
    const double refreshed = timeOf([&] {
        window.DrawBoards();
        window.Refresh();
    });
    std::printf("  of which: DrawBoards median %.0f us; DrawBoards and the refresh median %.0f us\n", redraw,
                refreshed);
    return 0;
}
