// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Whole matches and single moves through the flow, with a host that records instead of drawing.
#include "RecordingHost.h"

#include "match/MatchFlow.h"

#include <gtest/gtest.h>

namespace vorlund {
namespace {

using testing::LogHasInOrder;
using testing::TRecordingHost;

// Cell size in pixels. SetUp stores the same value in the match, so a click computed by the
// helpers below lands in the cell that the test names.
constexpr int C = 26;

struct TPixel {
    int x;
    int y;
};

// Columns and rows count from 1, and half a cell is added so that the click hits the middle of the
// cell, away from the grid lines. LeftCell(3, 4) is x = 200 + 2 * 26 + 13 = 265 and y = 60 + 3 *
// 26 + 13 = 151.
TPixel LeftCell(int column, int row)
{
    return {200 + (column - 1) * C + C / 2, 60 + (row - 1) * C + C / 2};
}
// The right grid starts 12 cells after the left one, at x = 200 + 312 = 512. The left grid is 10
// cells wide, so a gap of two cells lies between them. RightCell(1, 1) is (525, 73).
TPixel RightCell(int column, int row)
{
    return {200 + 12 * C + (column - 1) * C + C / 2, 60 + (row - 1) * C + C / 2};
}

// A fixed legal fleet: the 4-ship and a 3-ship in row 1, the other 3-ship and two 2-ships in row 3, a 2-ship and the
// singles in row 5.
TBoard FixedFleet()
{
    TBoard b{};
    // Pairs are column, then row, 20 ship cells in all. The tests below rely on some of them: (1,
    // 1) belongs to the 4-ship, (1, 5) is a one-cell ship, and (2, 2), (9, 9) and (10, 10) are
    // water.
    const int cells[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {1, 3}, {2, 3}, {3, 3},
                            {5, 3}, {6, 3}, {8, 3}, {9, 3}, {1, 5}, {3, 5}, {5, 5}, {7, 5}, {9, 5}, {10, 5}};
    for (const auto& cell : cells)
        b.at(cell[0], cell[1]) = CellShip;
    return b;
}

// Drives the flow through its public functions and lets each test look at two results: the match
// state and the host's log, whose lines stand in the order in which the flow called the host.
class MatchFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed seed makes each test start from the same random sequence, so a failure can be
        // repeated.
        SeedRandom(20261215);
        SetStartupState(match);
        match.CellSize = C;
    }

    void NewGame(bool vsComputer, const QString& name1 = QStringLiteral("Я"),
                 const QString& name2 = QStringLiteral("Ты"))
    {
        host.NewGameDialog = [=](TMatchState& m) {
            m.VsComputer = vsComputer;
            m.PlayerName1 = vsComputer ? QStringLiteral("Игрок") : name1;
            m.PlayerName2 = vsComputer ? QStringLiteral("Компьютер") : name2;
            return true;
        };
        StartNewGame(match, host);
    }

    // The click runs the whole reaction before it returns. After a miss against the computer that
    // includes the computer's complete turn, so a test can check the state on the next line.
    void Click(int player, TPixel at) { DrawingAreaMouseDown(player, at.x, at.y, match, ai, host); }

    // A failed ASSERT here leaves only this helper. The calling test goes on, so it must not count
    // on the invariants in its later lines.
    void CheckInvariants()
    {
        const auto broken = CheckMatchInvariants(match);
        ASSERT_FALSE(broken.has_value()) << *broken;
    }

    // A battle against the computer with both fleets fixed by the test.
    void BattleAgainstComputer(const TBoard& computerFleet)
    {
        NewGame(true);
        match.FleetBoard1 = FixedFleet();
        ConfirmFleet1(match, ai, host);
        // This has to come after the confirmation, which places a fleet of the computer's own on
        // this board. Set earlier, the test's fleet would be replaced.
        match.FleetBoard2 = computerFleet;
        host.Log.clear();
    }

    TMatchState match;
    TComputerState ai;
    // The host is built from the match, so the match must stay declared before it: members are
    // initialised in order of declaration.
    TRecordingHost host{match};
};

TEST_F(MatchFlow, NewGameDialogRejectedChangesNothing)
{
    // Ships are put on the board first, so that a start which cleared it despite the rejected
    // dialog would show.
    match.FleetBoard1 = FixedFleet();
    const TMatchState before = match;
    host.NewGameDialog = [](TMatchState&) { return false; };
    StartNewGame(match, host);
    EXPECT_EQ(match.FleetBoard1, before.FleetBoard1);
    EXPECT_TRUE(match.Finished);
    EXPECT_EQ(host.Log, std::vector<std::string>{"newgame"});
}

TEST_F(MatchFlow, NewGameAfterAMatchClearsBoardsAndLastShotsButKeepsTheTurnFlag)
{
    // Everything a new game has to reset gets a value other than its starting one. The turn flag
    // is set as well, because it must come through unchanged.
    match.FleetBoard1 = FixedFleet();
    match.ShotBoard1.at(3, 3) = CellMarked;
    match.LastShot1X = match.LastShot1Y = 4;
    match.LastShot2X = match.LastShot2Y = 5;
    match.Ready1 = match.Ready2 = true;
    match.Player1Turn = true;
    NewGame(false, QStringLiteral("А"), QString());
    EXPECT_TRUE(match.Placing);
    EXPECT_FALSE(match.Fighting || match.Finished || match.Ready1 || match.Ready2);
    EXPECT_TRUE(match.Player1Turn);
    for (const TBoard* board : {&match.FleetBoard1, &match.ShotBoard1, &match.FleetBoard2, &match.ShotBoard2})
        EXPECT_EQ(CountCells(*board, CellEmpty), 100);
    // Board coordinates run from 1 to 10, so 0 is no cell, and the sum shows that no last shot is
    // left over.
    EXPECT_EQ(match.LastShot1X + match.LastShot1Y + match.LastShot2X + match.LastShot2Y, 0);
    EXPECT_EQ(match.PlayerName2, QString());
    EXPECT_TRUE(LogHasInOrder(host.Log, {"newgame", "page 0", "draw"}));
    CheckInvariants();
}

TEST_F(MatchFlow, PlacingClicksToggleCellsWithSoundAndIgnoreTheRestOfTheArea)
{
    NewGame(true);
    host.Log.clear();
    Click(1, LeftCell(3, 4));
    EXPECT_EQ(match.FleetBoard1.at(3, 4), CellShip);
    // An accepted click first hides the message label, then redraws, then plays the sound. The
    // exact comparison also rules out any further host call.
    EXPECT_EQ(host.Log, (std::vector<std::string>{"visible1 0", "draw", "effect Sys/set.wav"}));

    Click(1, LeftCell(3, 4));
    EXPECT_EQ(match.FleetBoard1.at(3, 4), CellEmpty);

    const TBoard before = match.FleetBoard1;
    // Edge pixels with their neighbours: x = 200 + 260 = 460 is the first one past column 10, y =
    // 60 + 260 = 320 the first one past row 10, and x = 199 is one short of column 1. The last
    // point lies in the right grid, where no ships are placed.
    for (TPixel outside :
         {TPixel{200 + 10 * C, 70}, TPixel{210, 60 + 10 * C}, TPixel{199, 70}, TPixel{5, 5}, RightCell(1, 1)}) {
        host.Log.clear();
        Click(1, outside);
        EXPECT_EQ(host.Log, std::vector<std::string>{"visible1 0"}) << outside.x << ", " << outside.y;
    }
    EXPECT_EQ(match.FleetBoard1, before);
}

TEST_F(MatchFlow, RefusedFleetShowsErrorAndChangesNothing)
{
    NewGame(true);
    // The first pass confirms an empty board, the second a board with a single ship cell. Both get
    // the same error, without a redraw or a sound.
    for (bool partial : {false, true}) {
        if (partial)
            match.FleetBoard1.at(1, 1) = CellShip;
        host.Log.clear();
        ConfirmFleet1(match, ai, host);
        EXPECT_EQ(host.Log, (std::vector<std::string>{"colour1 red", "text1 ОШИБКА", "visible1 1"}));
        EXPECT_TRUE(match.Placing);
        EXPECT_FALSE(match.Ready1);
    }
}

TEST_F(MatchFlow, ConfirmingAgainstTheComputerOpensTheBattleWithANewComputerFleet)
{
    NewGame(true);
    AutoPlaceFleetOf(1, match, host);
    ConfirmFleet1(match, ai, host);
    EXPECT_TRUE(match.Fighting && match.Ready1 && match.Ready2 && match.Player1Turn);
    // The test placed only player 1's fleet, so a valid fleet here was made by the confirmation
    // itself.
    EXPECT_TRUE(ValidateFleet(match.FleetBoard2));
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(match.ShotBoard2, TBoard{});
    EXPECT_EQ(host.Label[1].Text, QStringLiteral("ВАШ ХОД"));
    EXPECT_EQ(host.Label[1].Colour, ColourRed);
    EXPECT_TRUE(host.Label[1].Visible && host.Label[2].Visible);
    EXPECT_TRUE(host.Label[2].Text.isEmpty());
    EXPECT_TRUE(LogHasInOrder(host.Log, {"visible1 0", "page 0", "text1 ВАШ ХОД", "draw"}));
    CheckInvariants();

    // The random sequence is not seeded again between the two games, so the second confirmation
    // must produce a different fleet. A fleet kept from the first game would fail here.
    const TBoard first = match.FleetBoard2;
    NewGame(true);
    AutoPlaceFleetOf(1, match, host);
    ConfirmFleet1(match, ai, host);
    EXPECT_NE(match.FleetBoard2, first);
}

// One order of confirming, player 1's name as UTF-8, and the complete label text expected when the
// battle starts, including the invisible isolate marks around the name.
struct TOpeningCase {
    bool player1First;
    const char* name1;
    const char* expected;
};

// MatchFlow already derives from the test base class, so only the parameter interface is added.
// Deriving from TestWithParam would bring that base in a second time.
class TwoPlayerOpening : public MatchFlow, public ::testing::WithParamInterface<TOpeningCase> {};

TEST_P(TwoPlayerOpening, StartsWithPlayer1AndUpperCasesOnlyLatinLetters)
{
    const TOpeningCase& opening = GetParam();
    NewGame(false, QString::fromUtf8(opening.name1), QStringLiteral("Ты"));
    match.FleetBoard1 = FixedFleet();
    match.FleetBoard2 = FixedFleet();
    host.Log.clear();
    // Whoever confirms first, the page of the other player opens and placing goes on. Only the
    // second confirmation starts the battle, on page 0 with player 1 to move, so the checks after
    // this branch are common to both orders.
    if (opening.player1First) {
        ConfirmFleet1(match, ai, host);
        EXPECT_EQ(host.Page, 1);
        EXPECT_TRUE(match.Placing && match.Ready1 && !match.Ready2);
        CheckInvariants();
        ConfirmFleet2(match, host);
    } else {
        ConfirmFleet2(match, host);
        EXPECT_EQ(host.Page, 0);
        EXPECT_TRUE(match.Placing && !match.Ready1 && match.Ready2);
        CheckInvariants();
        ConfirmFleet1(match, ai, host);
    }
    EXPECT_TRUE(match.Fighting && match.Player1Turn);
    EXPECT_EQ(host.Page, 0);
    EXPECT_EQ(host.Label[1].Text, QString::fromUtf8(opening.expected));
    EXPECT_EQ(host.Label[1].Colour, ColourBlue);
    EXPECT_EQ(ai.AiMode, 0) << "the computer is not prepared in a two-player match";
    CheckInvariants();
}

// Only the letters a to z change in these names: "bob" becomes "BOB", while in "ъzÿ-q Ёж" just z
// and q are raised and ъ, ÿ and ж stay small. An empty name leaves the two isolate marks with
// nothing between them.
INSTANTIATE_TEST_SUITE_P(Orders, TwoPlayerOpening,
                         ::testing::Values(TOpeningCase{true, "bob", "НАЧИНАЕТ ИГРУ игрок \"\u2068BOB\u2069\""},
                                           TOpeningCase{false, "bob", "НАЧИНАЕТ ИГРУ игрок \"\u2068BOB\u2069\""},
                                           TOpeningCase{true, "Я", "НАЧИНАЕТ ИГРУ игрок \"\u2068Я\u2069\""},
                                           TOpeningCase{false, "ъzÿ-q Ёж",
                                                        "НАЧИНАЕТ ИГРУ игрок \"\u2068ъZÿ-Q Ёж\u2069\""},
                                           TOpeningCase{true, "", "НАЧИНАЕТ ИГРУ игрок \"\u2068\u2069\""}));

TEST_F(MatchFlow, ErrorOnTab2StaysUntilTheBattleStarts)
{
    NewGame(false);
    // The board of player 2 is still empty, so this confirmation is refused and puts the error on
    // the label. The accepted one below leaves that text in place, and the start of the battle
    // clears it.
    ConfirmFleet2(match, host);
    EXPECT_EQ(host.Label[2].Text, QStringLiteral("ОШИБКА"));
    AutoPlaceFleetOf(2, match, host);
    ConfirmFleet2(match, host);
    EXPECT_TRUE(host.Label[2].Visible);
    EXPECT_EQ(host.Label[2].Text, QStringLiteral("ОШИБКА"));
    AutoPlaceFleetOf(1, match, host);
    ConfirmFleet1(match, ai, host);
    EXPECT_TRUE(host.Label[2].Text.isEmpty());
}

TEST_F(MatchFlow, IgnoredShotsOnlyHideTheLabel)
{
    TBoard computerFleet = FixedFleet();
    BattleAgainstComputer(computerFleet);
    // The computer's reply ends with its own miss, which hands the turn back. The two hits that
    // follow need player 1 to be on move.
    Click(1, RightCell(2, 2)); // a miss: the computer plays its turn
    ASSERT_TRUE(match.Player1Turn);
    Click(1, RightCell(1, 1)); // a hit: the turn stays
    Click(1, RightCell(1, 5)); // a one-cell ship sunk: the water around it is marked
    ASSERT_EQ(match.ShotBoard1.at(2, 6), CellMarked);
    host.Log.clear();
    const TMatchState before = match;
    // A miss, a hit, marked water, the own grid, beyond the right grid, its closing line, the gap between grids.
    for (TPixel ignored : {RightCell(2, 2), RightCell(1, 1), RightCell(2, 6), LeftCell(5, 5), TPixel{200 + 22 * C, 70},
                           TPixel{200 + 12 * C + 5, 60 + 10 * C}, TPixel{200 + 11 * C, 70}})
        Click(1, ignored);
    // The flag is turned by hand, so that a click on a fresh cell is refused because of the turn
    // alone. It is set back before the boards are compared.
    match.Player1Turn = false;
    Click(1, RightCell(9, 9));
    Click(2, RightCell(9, 9)); // tab 2 never shoots against the computer
    match.Player1Turn = true;
    for (const std::string& line : host.Log)
        EXPECT_TRUE(line == "visible1 0" || line == "visible2 0") << line;
    EXPECT_EQ(match.ShotBoard1, before.ShotBoard1);
    EXPECT_EQ(match.FleetBoard1, before.FleetBoard1);
    EXPECT_EQ(match.FleetBoard2, before.FleetBoard2);
    // The last shot is still (1, 5), the last one that counted. An ignored click must not move
    // this marker.
    EXPECT_EQ(std::pair(match.LastShot1X, match.LastShot1Y), std::pair(before.LastShot1X, before.LastShot1Y));
}

TEST_F(MatchFlow, PlayerHitsKeepTheTurnWithBlueMessagesAgainstTheComputer)
{
    BattleAgainstComputer(FixedFleet());
    Click(1, RightCell(1, 1));
    // One cell of the 4-ship is hit, so the message says hit and not sunk. The picture is drawn
    // and refreshed before the sound, and the label of tab 2 names the player who is on move.
    EXPECT_EQ(host.Log,
              (std::vector<std::string>{"visible1 0", "draw", "refresh", "effect Sys/popal.wav", "colour1 blue",
                                        "text1 ПОПАЛ! СНОВА ВАШ ХОД!", "visible1 1", "colour2 red",
                                        "text2 ХОДИТ игрок \"\u2068Игрок\u2069\"", "visible2 1", "refresh"}));
    EXPECT_EQ(match.LastShot1X, 1);
    EXPECT_EQ(match.LastShot1Y, 1);
    host.Log.clear();
    Click(1, RightCell(1, 5)); // a one-cell ship
    EXPECT_TRUE(LogHasInOrder(host.Log, {"effect Sys/potopil.wav", "colour1 blue", "text1 УБИЛ!!! СНОВА ВАШ ХОД!"}));
    // (2, 6) touches the one-cell ship at (1, 5) only by its corner, so the marking reaches
    // diagonal neighbours too.
    EXPECT_EQ(match.ShotBoard1.at(2, 6), CellMarked);
    EXPECT_TRUE(match.Player1Turn);
    CheckInvariants();
}

// Checks every computer turn in a log against the exact steps of the turn, and returns how many
// computer shots were seen.
int CheckComputerTurns(const std::vector<std::string>& log)
{
    int shots = 0;
    std::size_t i = 0;
    // Compares one log line and moves on even when it differs, so that the later steps are still
    // compared with their own lines.
    auto expect = [&](const std::string& line) {
        EXPECT_LT(i, log.size()) << "log ended, expected " << line;
        if (i < log.size()) {
            EXPECT_EQ(log[i], line) << "at line " << i;
        }
        ++i;
    };
    while (i < log.size()) {
        // The 700 pause follows a player's miss and so comes just before a computer turn. The
        // computer's own pauses are 1000 after a miss and 1500 after a hit, so they are not
        // mistaken for the start of a turn.
        if (log[i] != "pause 700") {
            ++i;
            continue;
        }
        ++i;
        // Each pass covers one shot. A hit or a sunk ship leads to another pass, while a miss or
        // the winning shot ends the turn.
        for (bool turnGoesOn = true; turnGoesOn;) {
            ++shots;
            expect("draw");
            expect("refresh");
            expect("flush");
            std::string effect;
            // The sound is read without a check at first, because it decides which steps have to
            // follow.
            if (i < log.size()) {
                effect = log[i];
                ++i;
            }
            if (effect == "effect Sys/mimo.wav") {
                for (const char* line :
                     {"colour1 red", "text1 Компьютер промазал...", "visible1 1", "text2 ", "refresh", "pause 1000",
                      "flush", "page 0", "colour1 blue", "text1 ХОДИТ игрок \"\u2068Игрок\u2069\"", "text2 ",
                      "visible1 1", "refresh", "flush"})
                    expect(line);
                turnGoesOn = false;
            } else if (i < log.size() && log[i] == "draw") {
                expect("draw");
                expect("refresh");
                expect("gameover blue ВЫ ПРОИГРАЛИ :(");
                turnGoesOn = false;
            } else {
                // What remains is a hit or a sunk ship that does not end the match. The sound
                // selects the message, and after the pause the computer shoots again.
                EXPECT_TRUE(effect == "effect Sys/popal.wav" || effect == "effect Sys/potopil.wav") << effect;
                expect("colour1 red");
                expect(effect == "effect Sys/popal.wav" ? "text1 ПОПАЛИ в ваш корабль! Компьютер снова ходит!"
                                                        : "text1 УБИЛИ ваш корабль! Компьютер снова ходит!");
                for (const char* line : {"visible1 1", "text2 ", "refresh", "pause 1500", "flush"})
                    expect(line);
            }
        }
    }
    return shots;
}

TEST_F(MatchFlow, PlayerWhoOnlyMissesLosesToTheComputer)
{
    BattleAgainstComputer(FixedFleet());
    int turns = 0;
    // Only water that has been neither shot at nor marked is clicked, so each click is a miss and
    // gives the computer a turn. The loops stop as soon as the computer has won.
    for (int c = 1; c <= 10 && !match.Finished; ++c)
        for (int r = 1; r <= 10 && !match.Finished; ++r)
            if (match.FleetBoard2.at(c, r) == CellEmpty && match.ShotBoard1.at(c, r) == CellEmpty) {
                ASSERT_TRUE(match.Player1Turn);
                Click(1, RightCell(c, r));
                ++turns;
                CheckInvariants();
            }
    ASSERT_TRUE(match.Finished);
    EXPECT_FALSE(match.Player1Turn) << "the computer's win leaves the turn flag false";
    EXPECT_EQ(host.GameOverCount, 1);
    // All 20 cells of the fixed fleet have to be hit.
    EXPECT_EQ(CountCells(match.FleetBoard1, CellHit), 20);
    EXPECT_EQ(CountCells(match.FleetBoard1, CellMarked), CountCells(match.ShotBoard2, CellMarked))
        << "the water around each sunk ship is marked on the player's own fleet too";
    const int computerShots = CheckComputerTurns(host.Log);
    // The computer's shots counted in the log must match its shot board. A cell that is neither
    // empty nor marked was fired at, so 30 empty and 25 marked cells would mean 100 - 55 = 45
    // shots. Marked water was never a shot.
    EXPECT_EQ(computerShots, 100 - CountCells(match.ShotBoard2, CellEmpty) - CountCells(match.ShotBoard2, CellMarked));
    EXPECT_LE(computerShots, 100);
    EXPECT_GT(turns, 1);
}

TEST_F(MatchFlow, PlayerWhoOnlyHitsWinsWithoutAHitMessageOnTheLastShot)
{
    BattleAgainstComputer(FixedFleet());
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 10; ++r)
            if (match.FleetBoard2.at(c, r) == CellShip) {
                // Clearing before each click leaves only the steps of the last shot in the log.
                // The scan goes column by column, so that shot is (10, 5), which sinks the 2-ship
                // begun at (9, 5).
                host.Log.clear();
                Click(1, RightCell(c, r));
            }
    ASSERT_TRUE(match.Finished);
    EXPECT_TRUE(match.Player1Turn);
    EXPECT_EQ(host.Log, (std::vector<std::string>{"visible1 0", "draw", "refresh", "effect Sys/potopil.wav", "draw",
                                                  "refresh", "gameover blue ВЫ ПОБЕДИЛИ!"}));
    CheckInvariants();
}

// The computer's turn is called directly while player 1 is on move. It must look at the turn flag
// before shooting and leave after a single flush.
TEST_F(MatchFlow, ComputerTurnEnteredOnThePlayersTurnFiresNothing)
{
    BattleAgainstComputer(FixedFleet());
    const TBoard before = match.ShotBoard2;
    ComputerTurn(match, ai, host);
    EXPECT_EQ(host.Log, std::vector<std::string>{"flush"});
    EXPECT_TRUE(match.Player1Turn);
    EXPECT_EQ(match.ShotBoard2, before);
}

TEST_F(MatchFlow, ClicksDuringTheComputersTurnFireNoShot)
{
    BattleAgainstComputer(FixedFleet());
    int clicksDuringTurn = 0;
    // The hook clicks in the middle of the running flow, but only while the computer is on move.
    // The target (10, 10) is fresh water, so nothing except the turn can be the reason for
    // refusing the shot.
    host.OnMessagesRun = [&] {
        if (!match.Player1Turn && match.Fighting) {
            const TBoard before = match.ShotBoard1;
            Click(1, RightCell(10, 10));
            EXPECT_EQ(match.ShotBoard1, before);
            ++clicksDuringTurn;
        }
    };
    Click(1, RightCell(2, 2));
    // Without this count the test would also pass if the hook had never clicked.
    EXPECT_GT(clicksDuringTurn, 0);
    EXPECT_TRUE(match.Player1Turn);
    // The cell is still empty after the turn has come back, so the refused clicks were not carried
    // out later either.
    EXPECT_EQ(match.ShotBoard1.at(10, 10), CellEmpty);
}

TEST_F(MatchFlow, ClosingTheWindowDuringTheComputersTurnEndsTheFlowWithoutADialog)
{
    BattleAgainstComputer(FixedFleet());
    host.CloseAtCall = 4; // the shot's refresh, the miss message's refresh and pause, then the computer's first refresh
    Click(1, RightCell(2, 2));
    EXPECT_EQ(host.GameOverCount, 0);
    // The one pause is that of the player's miss. The computer's first shot gets no message and no
    // pause of its own, and the turn is not handed back.
    EXPECT_EQ(host.Lines("pause").size(), 1u);
    EXPECT_FALSE(match.Player1Turn);
    const auto flushes = host.Lines("flush");
    EXPECT_LE(flushes.size(), 1u);
}

TEST_F(MatchFlow, TwoPlayersPassTheTurnOnMissesAndTheSecondCanWin)
{
    NewGame(false, QStringLiteral("Аня"), QStringLiteral("Боря"));
    match.FleetBoard1 = FixedFleet();
    match.FleetBoard2 = FixedFleet();
    // Both fleets are written after the new game has cleared the boards and before either
    // confirmation, which checks them.
    ConfirmFleet1(match, ai, host);
    ConfirmFleet2(match, host);
    host.Log.clear();

    Click(1, RightCell(1, 1));
    EXPECT_EQ(host.Label[1].Colour, ColourRed) << "two players' hit messages are red";
    EXPECT_EQ(host.Label[1].Text, QStringLiteral("ПОПАЛ! СНОВА ВАШ ХОД!"));
    host.Log.clear();
    Click(1, RightCell(2, 2));
    // The miss message stays on the shooter's tab for the pause. Only then does the page change,
    // and the prompt with the other player's name appears there while the shooter's label is
    // emptied.
    EXPECT_EQ(host.Log, (std::vector<std::string>{"visible1 0", "draw", "refresh", "effect Sys/mimo.wav", "colour1 red",
                                                  "text1 МИМО", "visible1 1", "refresh", "pause 700", "flush", "page 1",
                                                  "colour2 green", "text2 ХОДИТ игрок \"\u2068Боря\u2069\"", "text1 ",
                                                  "visible2 1", "refresh", "flush"}));
    EXPECT_FALSE(match.Player1Turn);
    // This cell holds a ship of player 2, so a shot accepted out of turn would be seen on the
    // board.
    Click(1, RightCell(3, 3));
    EXPECT_EQ(match.ShotBoard1.at(3, 3), CellEmpty) << "player 1 cannot shoot on player 2's turn";

    Click(2, RightCell(1, 1));
    EXPECT_EQ(host.Label[2].Text, QStringLiteral("ПОПАЛ! СНОВА ВАШ ХОД!"));
    // A hit also writes to the other tab, which tells the waiting player whose turn it still is.
    EXPECT_EQ(host.Label[1].Text, QStringLiteral("ХОДИТ игрок \"\u2068Боря\u2069\""));
    host.Log.clear();
    Click(2, RightCell(2, 2));
    EXPECT_TRUE(
        LogHasInOrder(host.Log, {"text2 МИМО", "pause 700", "flush", "page 0", "colour1 blue",
                                 "text1 ХОДИТ игрок \"\u2068Аня\u2069\"", "text2 ", "visible1 1", "refresh", "flush"}));
    EXPECT_TRUE(match.Player1Turn);
    // (9, 9) is water, so player 1 misses and player 2 gets the turn needed for the run of hits
    // below.
    Click(1, RightCell(9, 9));
    ASSERT_FALSE(match.Player1Turn);

    // Only cells that still hold an unhit ship are clicked, so (1, 1), hit earlier, is passed over
    // and player 2 keeps the turn up to the win.
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 10; ++r)
            if (match.FleetBoard1.at(c, r) == CellShip)
                Click(2, RightCell(c, r));
    EXPECT_TRUE(match.Finished);
    EXPECT_EQ(host.Lines("gameover"), std::vector<std::string>{"gameover green Победил игрок \"\u2068Боря\u2069\""});
    CheckInvariants();
}

TEST_F(MatchFlow, CursorShowsWhereThePlayerMayAct)
{
    // No game has been started yet, so even the player's own grid offers nothing to do.
    EXPECT_EQ(DrawingAreaCursor(1, LeftCell(1, 1).x, LeftCell(1, 1).y, match), TGridCursor::Arrow);
    NewGame(false);
    EXPECT_EQ(DrawingAreaCursor(1, LeftCell(1, 1).x, LeftCell(1, 1).y, match), TGridCursor::Hand);
    EXPECT_EQ(DrawingAreaCursor(2, LeftCell(10, 10).x, LeftCell(10, 10).y, match), TGridCursor::Hand);
    EXPECT_EQ(DrawingAreaCursor(1, RightCell(1, 1).x, RightCell(1, 1).y, match), TGridCursor::Arrow);
    EXPECT_EQ(DrawingAreaCursor(1, 200 + 10 * C, 70, match), TGridCursor::Arrow);
    match.FleetBoard1 = FixedFleet();
    ConfirmFleet1(match, ai, host);
    // Player 1 has confirmed and may no longer change the fleet, so the hand goes away although
    // player 2 is still placing.
    EXPECT_EQ(DrawingAreaCursor(1, LeftCell(1, 1).x, LeftCell(1, 1).y, match), TGridCursor::Arrow);
    match.FleetBoard2 = FixedFleet();
    ConfirmFleet2(match, host);
    // In the battle the active grid is the right one, and only on the tab of the player on move.
    // Turning the flag below swaps the two tabs' cursors.
    EXPECT_EQ(DrawingAreaCursor(1, RightCell(5, 5).x, RightCell(5, 5).y, match), TGridCursor::Cross);
    EXPECT_EQ(DrawingAreaCursor(1, LeftCell(5, 5).x, LeftCell(5, 5).y, match), TGridCursor::Arrow);
    EXPECT_EQ(DrawingAreaCursor(2, RightCell(5, 5).x, RightCell(5, 5).y, match), TGridCursor::Arrow);
    match.Player1Turn = false;
    EXPECT_EQ(DrawingAreaCursor(2, RightCell(5, 5).x, RightCell(5, 5).y, match), TGridCursor::Cross);
    EXPECT_EQ(DrawingAreaCursor(1, RightCell(5, 5).x, RightCell(5, 5).y, match), TGridCursor::Arrow);
}

} // namespace
} // namespace vorlund
