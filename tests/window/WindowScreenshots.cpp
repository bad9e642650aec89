// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Pictures of the windows in the states a player meets, for looking at: usage `window_screenshots OUT_DIR
// [APP_DIR]`. Builds the three windows as the program does (APP_DIR defaults to the game's folder, for its
// Sys/fon.jpg), plays a short match against the computer partly by clicks and partly by setting the state, and
// grabs each window into OUT_DIR as PNG files.
#include "computer/Targeting.h"
#include "match/MatchFlow.h"
#include "match/MatchState.h"
#include "sound/SoundBackend.h"
#include "ui/FormFonts.h"
#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/render/BoardFonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace vorlund;

QString OutDir;
int Failures = 0;

void Save(QWidget* widget, const char* name)
{
    QApplication::processEvents();
    const QString path = OutDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (widget->grab().save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++Failures;
    }
}

// Runs `whileShown` once the next modal dialog is up.
void WhenModal(const std::function<void(QWidget*)>& whileShown)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, whileShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            QTest::qWait(200); // let the window system show it
            whileShown(modal);
        }
    });
    timer->start();
}

QPoint CellCentre(bool rightGrid, int column, int row)
{
    const int c = Match.CellSize;
    return {GridLeft + (rightGrid ? 12 * c : 0) + (column - 1) * c + c / 2, GridTop + (row - 1) * c + c / 2};
}

void ClickCell(TBoardImage* area, bool rightGrid, TGridCell cell)
{
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, CellCentre(rightGrid, cell.column, cell.row));
}

// The cells of the ship through `start` on the fleet board.
std::vector<TGridCell> ShipThrough(const TBoard& fleet, TGridCell start)
{
    std::vector<TGridCell> ship{start};
    for (size_t i = 0; i < ship.size(); ++i) {
        for (int side = 0; side < 4; ++side) {
            const TGridCell next{ship[i].column + NeighbourOffsets[side].dx, ship[i].row + NeighbourOffsets[side].dy};
            if (IsOnBoard(next.column, next.row) && fleet.at(next.column, next.row) == CellShip
                && std::find(ship.begin(), ship.end(), next) == ship.end())
                ship.push_back(next);
        }
    }
    return ship;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [APP_DIR]\n", argv[0]);
        return 2;
    }
    OutDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(OutDir);
    const QString appDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    EnsureTahoma(QStringLiteral(VORLUND_FONT_DIR));
    EnsureDialogFont();

    TSilentSoundBackend sound;
    TProgramWindows windows(Match, sound, appDir);
    windows.MakeDialogs();
    TForm1& window = windows.MainWindow();
    TForm2& newGame = windows.NewGameDialog();
    TForm3& gameOver = windows.GameOverDialog();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(300);
    Save(&window, "01-main-window-at-start");

    // The new-game dialog, as it opens and with two players chosen; then a game against the computer.
    WhenModal([&](QWidget*) {
        Save(&newGame, "02-new-game-dialog");
        QTest::mouseClick(newGame.RadioButton2, Qt::LeftButton);
        Save(&newGame, "03-new-game-dialog-two-players");
        QTest::mouseClick(newGame.RadioButton1, Qt::LeftButton);
        QTest::mouseClick(newGame.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(window.ButtonnewGame1, Qt::LeftButton);

    // Placing: a few hand-placed cells, then an error for the incomplete fleet.
    for (TGridCell cell : {TGridCell{2, 2}, TGridCell{2, 3}, TGridCell{2, 4}, TGridCell{6, 7}})
        ClickCell(window.ImageU1, false, cell);
    QTest::mouseClick(window.ButtonGT1, Qt::LeftButton);
    Save(&window, "04-placing-refused");
    QTest::mouseClick(window.ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window.ButtonGT1, Qt::LeftButton);

    // The battle: the player sinks the computer's longest ship and hits another one by clicks (hits need no
    // pause); a few of the player's misses and the computer's shots are set through the state.
    const std::vector<TGridCell> computerShips = [] {
        std::vector<TGridCell> cells;
        for (int column = 1; column <= BoardSize; ++column)
            for (int row = 1; row <= BoardSize; ++row)
                if (Match.FleetBoard2.at(column, row) == CellShip)
                    cells.push_back({column, row});
        return cells;
    }();
    std::vector<TGridCell> longest;
    for (TGridCell cell : computerShips) {
        const std::vector<TGridCell> ship = ShipThrough(Match.FleetBoard2, cell);
        if (ship.size() > longest.size())
            longest = ship;
    }
    int misses = 0;
    for (int column = 1; column <= BoardSize && misses < 4; column += 3)
        for (int row = 1; row <= BoardSize && misses < 4; row += 4)
            if (Match.FleetBoard2.at(column, row) == CellEmpty && Match.ShotBoard1.at(column, row) == CellEmpty) {
                FireShot(column, row, Match.ShotBoard1, Match.FleetBoard2);
                ++misses;
            }
    for (TGridCell cell : longest)
        ClickCell(window.ImageU1, true, cell);
    for (TGridCell cell : computerShips)
        if (std::find(longest.begin(), longest.end(), cell) == longest.end()
            && ShipThrough(Match.FleetBoard2, cell).size() >= 2) {
            ClickCell(window.ImageU1, true, cell);
            break;
        }
    const QString hitMessage = window.LabelMsg1->text();
    int sunkByComputer = 0;
    for (int shot = 0; shot < 40 && sunkByComputer < 1; ++shot) {
        int column = 0;
        int row = 0;
        const TShotResult result = ComputerShot(Computer, ComputerBoardsOf(Match), column, row);
        if (result == srSunk) {
            MarkAroundSunkShip(column, row, Match.FleetBoard1);
            ++sunkByComputer;
        }
    }
    window.DrawBoards();
    window.SetMessageText(1, hitMessage);
    window.SetMessageVisible(1, true);
    Save(&window, "05-battle");

    // The end: the player sinks everything left; the game-over dialog, then the revealed boards of both tabs.
    WhenModal([&](QWidget*) {
        Save(&gameOver, "06-game-over-dialog");
        QTest::mouseClick(gameOver.Button1, Qt::LeftButton);
    });
    for (TGridCell cell : computerShips)
        if (Match.Fighting && Match.ShotBoard1.at(cell.column, cell.row) == CellEmpty)
            ClickCell(window.ImageU1, true, cell);
    Save(&window, "07-match-over");
    window.PageControl1->setCurrentIndex(1);
    Save(&window, "08-match-over-second-tab");

    window.close();
    return Failures == 0 ? 0 : 1;
}
