// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Whole matches on the real widgets, clicked at the cells' pixel positions: against the computer won by the
// player and lost by the player, and between two players named in the new-game dialog.
#include "WindowTesting.h"

#include <QTabWidget>

namespace vorlund {
namespace {

using namespace window_testing;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);

QColor ColourOf(QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

class Flow : public WindowTest {
protected:
    Flow()
    {
        WriteSounds();
        Open();
    }

    int EffectsPlayed(const char* file) const
    {
        return static_cast<int>(sound.calls.count(QStringLiteral("PlayEffect ") + PathOf(QLatin1String(file))));
    }
};

// Against the computer: the dialog, a placing click and its undo, "Авторасстановка", "Готово", then twenty hits
// (the player knows where the ships are) with their messages and sounds, and the game-over dialog.
TEST_F(Flow, PlayerBeatsTheComputer)
{
    NewGameThroughDialog(false);
    EXPECT_TRUE(Match.VsComputer);
    EXPECT_EQ(Match.PlayerName1, QStringLiteral("Игрок"));
    EXPECT_EQ(Match.PlayerName2, QStringLiteral("Компьютер"));
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Игрок"));
    EXPECT_FALSE(window->PageControl1->isTabVisible(1));
    EXPECT_TRUE(window->ButtonAR1->isVisible());
    EXPECT_FALSE(window->ButtonnewGame1->isVisible());

    ClickCell(window->ImageU1, TGrid::Left, 3, 4);
    EXPECT_EQ(Match.FleetBoard1.at(3, 4), CellShip);
    ClickCell(window->ImageU1, TGrid::Left, 3, 4);
    EXPECT_EQ(Match.FleetBoard1.at(3, 4), CellEmpty);
    EXPECT_EQ(EffectsPlayed("Sys/set.wav"), 2);

    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    EXPECT_EQ(CountCells(Match.FleetBoard1, CellShip), FleetCellCount);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_TRUE(Match.Player1Turn);
    EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ВАШ ХОД"));
    EXPECT_EQ(ColourOf(window->LabelMsg1), Red);
    EXPECT_TRUE(window->LabelMsg1->isVisible());
    EXPECT_FALSE(window->ButtonGT1->isVisible());

    TModalCloser closer;
    const std::vector<TGridCell> ships = CellsWith(Match.FleetBoard2, CellShip);
    ASSERT_EQ(ships.size(), static_cast<size_t>(FleetCellCount));
    for (size_t i = 0; i < ships.size(); ++i) {
        ClickCell(window->ImageU1, TGrid::Right, ships[i].column, ships[i].row);
        ASSERT_EQ(Match.ShotBoard1.at(ships[i].column, ships[i].row), CellHit);
        EXPECT_EQ(Match.LastShot1X, ships[i].column);
        EXPECT_EQ(Match.LastShot1Y, ships[i].row);
        if (i + 1 < ships.size()) {
            EXPECT_TRUE(Match.Fighting);
            EXPECT_TRUE(window->LabelMsg1->text() == QStringLiteral("ПОПАЛ! СНОВА ВАШ ХОД!")
                        || window->LabelMsg1->text() == QStringLiteral("УБИЛ!!! СНОВА ВАШ ХОД!"));
            EXPECT_EQ(ColourOf(window->LabelMsg1), Blue);
            EXPECT_TRUE(closer.Seen().empty());
        }
    }
    ASSERT_EQ(closer.Seen().size(), 1U);
    EXPECT_EQ(closer.Seen()[0].dialog, Form3);
    EXPECT_EQ(closer.Seen()[0].resultText, QStringLiteral("ВЫ ПОБЕДИЛИ!"));
    EXPECT_EQ(closer.Seen()[0].resultColour, Blue);
    EXPECT_TRUE(Match.Finished);
    EXPECT_FALSE(Match.Fighting);
    EXPECT_TRUE(window->PageControl1->isTabVisible(1));
    EXPECT_TRUE(window->ButtonnewGame1->isVisible());
    EXPECT_EQ(EffectsPlayed("Sys/potopil.wav"), 10);
    EXPECT_EQ(EffectsPlayed("Sys/popal.wav"), 10);
    EXPECT_EQ(EffectsPlayed("Sys/mimo.wav"), 0);
}

// Against the computer, the player only misses and the computer wins. The player's fleet is set up almost sunk
// (one one-cell ship left, the computer's record full but for that ship and one water cell), so at most two
// turns of the computer, with their real pauses, end the match.
TEST_F(Flow, ComputerBeatsAPlayerWhoOnlyMisses)
{
    NewGameThroughDialog(false);
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);

    const TGridCell lastShip = SingleCellShip(Match.FleetBoard1);
    const TGridCell water = FreeWater(Match.FleetBoard1, Match.ShotBoard2);
    for (int column = 1; column <= BoardSize; ++column) {
        for (int row = 1; row <= BoardSize; ++row) {
            const TGridCell cell{column, row};
            if (cell == lastShip || cell == water)
                continue;
            TCell& own = Match.FleetBoard1.at(column, row);
            own = own == CellShip ? CellHit : CellMiss;
            Match.ShotBoard2.at(column, row) = own;
        }
    }
    Computer.ShipsLeft = {0, 1, 0, 0, 0};
    Computer.AiMode = AiSearch;
    window->DrawBoards();

    TModalCloser closer;
    int turns = 0;
    while (Match.Fighting && turns < 3) {
        const TGridCell miss = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
        ClickCell(window->ImageU1, TGrid::Right, miss.column, miss.row);
        ++turns;
        ASSERT_EQ(Match.ShotBoard1.at(miss.column, miss.row), CellMiss);
        if (Match.Fighting) {
            // The computer missed and handed the turn back.
            EXPECT_TRUE(Match.Player1Turn);
            EXPECT_EQ(window->PageControl1->currentIndex(), 0);
            EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ХОДИТ игрок \"\u2068Игрок\u2069\""));
            EXPECT_EQ(ColourOf(window->LabelMsg1), Blue);
            EXPECT_TRUE(window->LabelMsg1->isVisible());
            EXPECT_TRUE(window->LabelMsg2->text().isEmpty());
            EXPECT_EQ(Match.ShotBoard2.at(water.column, water.row), CellMiss);
        }
    }
    ASSERT_TRUE(Match.Finished) << "the computer had two cells left to shoot";
    EXPECT_LE(turns, 2);
    EXPECT_EQ(Match.FleetBoard1.at(lastShip.column, lastShip.row), CellHit);
    EXPECT_EQ(Match.LastShot2X, lastShip.column);
    EXPECT_EQ(Match.LastShot2Y, lastShip.row);
    EXPECT_FALSE(Match.Player1Turn);
    ASSERT_EQ(closer.Seen().size(), 1U);
    EXPECT_EQ(closer.Seen()[0].resultText, QStringLiteral("ВЫ ПРОИГРАЛИ :("));
    EXPECT_EQ(closer.Seen()[0].resultColour, Blue);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), turns);
    EXPECT_TRUE(window->PageControl1->isTabVisible(1));
    EXPECT_TRUE(window->ButtonnewGame1->isVisible());
}

// Two players named in the dialog: a refused and an accepted fleet on each tab, the opening message, a miss that
// hands the turn to tab 2, and player 2 sinking the whole fleet of player 1.
TEST_F(Flow, TwoPlayersNamedInTheDialog)
{
    NewGameThroughDialog(true, QStringLiteral("bob"), QStringLiteral("Маша"));
    EXPECT_FALSE(Match.VsComputer);
    EXPECT_EQ(window->LabelU1->text(), QStringLiteral("bob"));
    EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("Маша"));
    EXPECT_TRUE(window->PageControl1->isTabVisible(1));

    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    EXPECT_TRUE(Match.Ready1);
    EXPECT_TRUE(Match.Placing);
    EXPECT_EQ(window->PageControl1->currentIndex(), 1);
    EXPECT_FALSE(window->ButtonGT1->isVisibleTo(window->Panel1));

    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    EXPECT_EQ(window->LabelMsg2->text(), QStringLiteral("ОШИБКА"));
    EXPECT_EQ(ColourOf(window->LabelMsg2), Red);
    EXPECT_TRUE(window->LabelMsg2->isVisible());
    QTest::mouseClick(window->ButtonAR2, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_TRUE(Match.Player1Turn);
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
    EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("НАЧИНАЕТ ИГРУ игрок \"\u2068BOB\u2069\""));
    EXPECT_EQ(ColourOf(window->LabelMsg1), Blue);
    EXPECT_TRUE(window->LabelMsg2->text().isEmpty());

    const TGridCell miss = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ClickCell(window->ImageU1, TGrid::Right, miss.column, miss.row);
    EXPECT_FALSE(Match.Player1Turn);
    EXPECT_EQ(window->PageControl1->currentIndex(), 1);
    EXPECT_EQ(window->LabelMsg2->text(), QStringLiteral("ХОДИТ игрок \"\u2068Маша\u2069\""));
    EXPECT_EQ(ColourOf(window->LabelMsg2), Green);
    EXPECT_TRUE(window->LabelMsg2->isVisible());
    EXPECT_TRUE(window->LabelMsg1->text().isEmpty());

    // Player 1 cannot shoot out of turn.
    const TGridCell ship2 = CellsWith(Match.FleetBoard2, CellShip).front();
    ClickCell(window->ImageU1, TGrid::Right, ship2.column, ship2.row);
    EXPECT_EQ(Match.ShotBoard1.at(ship2.column, ship2.row), CellEmpty);

    auto closer = std::make_unique<TModalCloser>();
    const std::vector<TGridCell> ships = CellsWith(Match.FleetBoard1, CellShip);
    for (size_t i = 0; i < ships.size(); ++i) {
        ClickCell(window->ImageU2, TGrid::Right, ships[i].column, ships[i].row);
        ASSERT_EQ(Match.ShotBoard2.at(ships[i].column, ships[i].row), CellHit);
        if (i + 1 < ships.size()) {
            EXPECT_FALSE(Match.Player1Turn);
            EXPECT_TRUE(window->LabelMsg2->text() == QStringLiteral("ПОПАЛ! СНОВА ВАШ ХОД!")
                        || window->LabelMsg2->text() == QStringLiteral("УБИЛ!!! СНОВА ВАШ ХОД!"));
            EXPECT_EQ(ColourOf(window->LabelMsg2), Red);
            EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ХОДИТ игрок \"\u2068Маша\u2069\""));
            EXPECT_EQ(ColourOf(window->LabelMsg1), Red);
        }
    }
    ASSERT_EQ(closer->Seen().size(), 1U);
    EXPECT_EQ(closer->Seen()[0].resultText, QStringLiteral("Победил игрок \"\u2068Маша\u2069\""));
    EXPECT_EQ(closer->Seen()[0].resultColour, Green);
    closer.reset();
    EXPECT_TRUE(Match.Finished);
    EXPECT_TRUE(window->ButtonnewGame2->isVisibleTo(window->Panel2));

    // "Новая игра" on the second tab opens the same dialog; closed without confirming, it starts nothing.
    window->PageControl1->setCurrentIndex(1);
    TModalCloser rejecter([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseClick(window->ButtonnewGame2, Qt::LeftButton);
    ASSERT_EQ(rejecter.Seen().size(), 1U);
    EXPECT_EQ(rejecter.Seen()[0].dialog, Form2);
    EXPECT_TRUE(Match.Finished);
    EXPECT_EQ(CountCells(Match.ShotBoard2, CellHit), FleetCellCount) << "the last match stays on the screen";
}

} // namespace
} // namespace vorlund
