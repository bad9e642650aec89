// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Input while a move is under way: clicks during the pauses and during a repaint fire no shot, keyboard input
// is kept, and closing the window in the middle of the computer's turn ends the turn at once and saves.
#include "WindowTesting.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>

#include <optional>

namespace vorlund {
namespace {

using namespace window_testing;

void PostClick(QWidget* area, QPoint at)
{
    const QPointF local(at);
    const QPointF global(area->mapToGlobal(at));
    QCoreApplication::postEvent(
        area, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        area, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(area, new QMouseEvent(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
}

// Counts the key presses it receives.
class TKeyProbe : public QObject {
public:
    int presses = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return QObject::event(event);
    }
};

// The other cell of a two-cell ship of the fleet, with the first one.
std::optional<std::pair<TGridCell, TGridCell>> TwoCellShip(const TBoard& fleet)
{
    const auto shipNeighbours = [&](TGridCell cell) {
        std::vector<TGridCell> found;
        for (int side = 0; side < 4; ++side) {
            const int column = cell.column + NeighbourOffsets[side].dx;
            const int row = cell.row + NeighbourOffsets[side].dy;
            if (IsOnBoard(column, row) && fleet.at(column, row) == CellShip)
                found.push_back({column, row});
        }
        return found;
    };
    for (const TGridCell& cell : CellsWith(fleet, CellShip)) {
        const auto around = shipNeighbours(cell);
        if (around.size() == 1 && shipNeighbours(around[0]).size() == 1)
            return std::make_pair(cell, around[0]);
    }
    return std::nullopt;
}

class InputDuringMoves : public WindowTest {
protected:
    InputDuringMoves()
    {
        WriteSounds();
        Open();
    }

    // A battle against the computer with the real dialog and buttons.
    void StartBattle()
    {
        NewGameThroughDialog(false);
        QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
        QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
        ASSERT_TRUE(Match.Fighting);
    }

    // Leaves the computer's record free only at the given cells of player 1's board; every ship cell elsewhere
    // counts as hit, and the computer looks for ships of `longest` cells at most.
    void LeaveComputerOnly(const std::vector<TGridCell>& free, int longest)
    {
        for (int column = 1; column <= BoardSize; ++column) {
            for (int row = 1; row <= BoardSize; ++row) {
                if (std::find(free.begin(), free.end(), TGridCell{column, row}) != free.end())
                    continue;
                TCell& own = Match.FleetBoard1.at(column, row);
                own = own == CellShip ? CellHit : CellMiss;
                Match.ShotBoard2.at(column, row) = own;
            }
        }
        Computer.ShipsLeft = {0, 0, 0, 0, 0};
        Computer.ShipsLeft[longest] = 1;
        Computer.AiMode = AiSearch;
        window->DrawBoards();
    }

    static TGridCell Water(const TBoard& fleet) { return CellsWith(fleet, CellEmpty).front(); }
};

// Clicks and double clicks posted while the window pauses, before the computer's shot and after its miss, have
// no effect then or later: the only shot is the player's miss, the computer hands the turn back, and the next
// real click fires normally. A key press posted during the pause still arrives.
TEST_F(InputDuringMoves, ClicksDuringPausesAreDropped)
{
    StartBattle();
    LeaveComputerOnly({Water(Match.FleetBoard1)}, 1); // the computer's one shot misses
    const TGridCell miss = Water(Match.FleetBoard2);
    const TGridCell target = CellsWith(Match.FleetBoard2, CellShip).front();
    const QPoint targetAt = CellCentre(TGrid::Right, target.column, target.row);

    TKeyProbe keys;
    int postedInPause = 0;
    // Inside the 700 ms pause after the player's miss, and inside the 1000 ms pause after the computer's miss.
    for (int at : {300, 1200}) {
        QTimer::singleShot(at, window, [&] {
            if (Match.Fighting && !Match.Player1Turn)
                ++postedInPause;
            PostClick(window->ImageU1, targetAt);
            QCoreApplication::postEvent(&keys, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        });
    }
    ClickCell(window->ImageU1, TGrid::Right, miss.column, miss.row);
    EXPECT_EQ(postedInPause, 2) << "the clicks were to be posted during the turn";
    QTest::qWait(50);

    EXPECT_EQ(Match.ShotBoard1.at(target.column, target.row), CellEmpty);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), 1);
    EXPECT_TRUE(Match.Player1Turn);
    EXPECT_TRUE(Match.Fighting);
    EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ХОДИТ игрок \"\u2068Игрок\u2069\""));
    EXPECT_EQ(keys.presses, 2) << "keyboard input is not discarded";

    ClickCell(window->ImageU1, TGrid::Right, target.column, target.row);
    EXPECT_EQ(Match.ShotBoard1.at(target.column, target.row), CellHit);
}

// A click that arrives while the handler of a shot repaints and lets window messages run starts no second shot,
// neither then nor afterwards.
TEST_F(InputDuringMoves, ClickDuringARepaintFiresNoSecondShot)
{
    StartBattle();
    const std::vector<TGridCell> ships = CellsWith(Match.FleetBoard2, CellShip);
    const TGridCell first = ships[0];
    const TGridCell second = ships.back();

    // The second click is queued as the first one is handled, so the handler's repaint meets it.
    const auto handler = window->ImageU1->OnMouseDown;
    int calls = 0;
    window->ImageU1->OnMouseDown = [&](int x, int y) {
        if (++calls == 1)
            PostClick(window->ImageU1, CellCentre(TGrid::Right, second.column, second.row));
        handler(x, y);
    };
    ClickCell(window->ImageU1, TGrid::Right, first.column, first.row);
    QTest::qWait(20);

    EXPECT_EQ(Match.ShotBoard1.at(first.column, first.row), CellHit);
    EXPECT_EQ(Match.ShotBoard1.at(second.column, second.row), CellEmpty);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), 1);
    EXPECT_TRUE(Match.Player1Turn);

    ClickCell(window->ImageU1, TGrid::Right, second.column, second.row);
    EXPECT_EQ(Match.ShotBoard1.at(second.column, second.row), CellHit);
}

// Closing the window during the pause after the computer's hit ends the turn at once: the computer's winning
// shot never comes, no game-over dialog appears, and the options are saved.
TEST_F(InputDuringMoves, ClosingDuringTheComputersTurnEndsItAndSaves)
{
    StartBattle();
    const auto lastShip = TwoCellShip(Match.FleetBoard1);
    ASSERT_TRUE(lastShip.has_value());
    // The computer hits one cell of the last ship, pauses 1500 ms, and would then sink it and win.
    LeaveComputerOnly({lastShip->first, lastShip->second}, 2);
    const TGridCell miss = Water(Match.FleetBoard2);

    TModalCloser closer;
    QElapsedTimer clock;
    qint64 closedAt = -1;
    bool hitBeforeClose = false;
    // 700 ms of the player's miss, then the computer's hit, then its 1500 ms pause.
    QTimer::singleShot(1300, window, [&] {
        hitBeforeClose = CountCells(Match.ShotBoard2, CellHit) == FleetCellCount - 1;
        closedAt = clock.elapsed();
        window->close();
    });
    clock.start();
    ClickCell(window->ImageU1, TGrid::Right, miss.column, miss.row);
    const qint64 returnedAt = clock.elapsed();
    ASSERT_GE(closedAt, 0) << "the window was to be closed during the turn";
    EXPECT_TRUE(hitBeforeClose) << "the close was to come during the pause after the computer's hit";
    RecordProperty("ms_from_close_to_return", static_cast<int>(returnedAt - closedAt));
    std::cout << "[ info ] returned " << (returnedAt - closedAt) << " ms after the close; the pause had "
              << (700 + 1500 - closedAt) << " ms left\n";

    QTest::qWait(1700); // longer than the rest of the pause would have lasted
    EXPECT_TRUE(closer.Seen().empty()) << "no game-over dialog after the window closed";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(CountCells(Match.ShotBoard2, CellHit), FleetCellCount - 1) << "no shot after the close";
    EXPECT_FALSE(Match.Finished);

    const QString ini = QString::fromUtf8(ReadFile(QStringLiteral("Vorlund.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("[Form1]"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("FormVersion=0")));
    EXPECT_TRUE(ini.contains(QStringLiteral("CheckBoxSound1_Checked=TRUE")));
    EXPECT_TRUE(ini.contains(QStringLiteral("CheckBoxSound2_Checked=TRUE")));
}

} // namespace
} // namespace vorlund
