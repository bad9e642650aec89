// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The window state table: for every match state of both modes, what the window shows.
#include "ui/render/WindowState.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vorlund {
namespace {

// Feeds hand-built match states to WindowStateOf and checks which buttons, tab and boards the
// result calls for. A parameterised test copies the flags of one WindowCases row into a
// TMatchState, and BoardOf turns the row's expected board names into addresses inside that same
// state. A separate test begins with SetStartupState and follows the player names into the labels
// and tab captions.
enum TBoardName { F1, S1, F2, S2 };

// The result points into the caller's state, so it equals only pointers taken from that very
// object and lives no longer than it does.
const TBoard* BoardOf(const TMatchState& state, TBoardName name)
{
    switch (name) {
    case F1:
        return &state.FleetBoard1;
    case S1:
        return &state.ShotBoard1;
    case F2:
        return &state.FleetBoard2;
    case S2:
        return &state.ShotBoard2;
    }
    return nullptr;
}

// Rows fill this struct by position, so the member order must match the table's columns; two
// swapped bool members would still compile and silently change what each row means.
struct TWindowCase {
    std::string name;
    bool vsComputer;
    bool placing, fighting, finished, ready1, ready2, player1Turn;
    // Expected:
    bool newGame, placing1, placing2, tab2;
    TBoardName leftU1, rightU1, leftU2, rightU2;
};

// With two players, a ready side loses its own fleet from the left slot until the match is
// finished: ready1 turns leftU1 from F1 to S2, and ready2 turns leftU2 from F2 to S1. Whose turn
// it is changes nothing. Against the computer the four boards stay the same in every row, and the
// second tab appears only once finished is set.
const std::vector<TWindowCase> WindowCases{
    // name                          vsC    Plc    Fgt    Fin    R1     R2     P1T     NG     NP1    NP2    Tab2
    {"Idle", true, false, false, true, false, false, false, true, false, false, true, F1, S1, F2, S2},
    {"ComputerPlacing", true, true, false, false, false, false, false, false, true, true, false, F1, S1, F2, S2},
    {"ComputerBattlePlayer1", true, false, true, false, true, true, true, false, false, false, false, F1, S1, F2, S2},
    {"ComputerBattleComputer", true, false, true, false, true, true, false, false, false, false, false, F1, S1, F2, S2},
    {"ComputerMatchOver", true, false, false, true, true, true, false, true, false, false, true, F1, S1, F2, S2},
    {"TwoPlacing", false, true, false, false, false, false, false, false, true, true, true, F1, S1, F2, S2},
    {"TwoPlacingPlayer1Confirmed", false, true, false, false, true, false, false, false, false, true, true, S2, S1, F2,
     S2},
    {"TwoPlacingPlayer2Confirmed", false, true, false, false, false, true, false, false, true, false, true, F1, S1, S1,
     S2},
    {"TwoBattlePlayer1", false, false, true, false, true, true, true, false, false, false, true, S2, S1, S1, S2},
    {"TwoBattlePlayer2", false, false, true, false, true, true, false, false, false, false, true, S2, S1, S1, S2},
    {"TwoMatchOver", false, false, false, true, true, true, true, true, false, false, true, F1, S1, F2, S2},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TWindowCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(const TWindowCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowStateTable : public testing::TestWithParam<TWindowCase> {};

// Buttons, hints, the second tab and the four shown boards follow the phase and the mode.
TEST_P(WindowStateTable, ShowsWhatThePhaseAndModeCallFor)
{
    const TWindowCase& row = GetParam();
    TMatchState state;
    state.VsComputer = row.vsComputer;
    state.Placing = row.placing;
    state.Fighting = row.fighting;
    state.Finished = row.finished;
    state.Ready1 = row.ready1;
    state.Ready2 = row.ready2;
    state.Player1Turn = row.player1Turn;

    // The state must outlive the window and must not be copied in between, because the shown
    // boards are compared as pointers into it.
    const TWindowState window = WindowStateOf(state);
    EXPECT_EQ(window.NewGameButtonsVisible, row.newGame);
    EXPECT_EQ(window.PlacingControls1Visible, row.placing1);
    EXPECT_EQ(window.PlacingControls2Visible, row.placing2);
    EXPECT_EQ(window.TabSheet2Visible, row.tab2);
    EXPECT_EQ(window.Shown.LeftU1, BoardOf(state, row.leftU1));
    EXPECT_EQ(window.Shown.RightU1, BoardOf(state, row.rightU1));
    EXPECT_EQ(window.Shown.LeftU2, BoardOf(state, row.leftU2));
    EXPECT_EQ(window.Shown.RightU2, BoardOf(state, row.rightU2));
}

// A row added to WindowCases becomes a test of its own with no change here.
INSTANTIATE_TEST_SUITE_P(EveryMatchState, WindowStateTable, testing::ValuesIn(WindowCases), TCaseName{});

// The labels and both tabs carry the names exactly as stored, empty or equal names included.
TEST(WindowState, LabelsAndTabsCarryThePlayerNames)
{
    TMatchState state;
    SetStartupState(state);
    TWindowState window = WindowStateOf(state);
    EXPECT_EQ(window.LabelU1Caption, QStringLiteral("Игрок 1"));
    EXPECT_EQ(window.TabSheet1Caption, QStringLiteral("Игрок 1"));
    EXPECT_EQ(window.LabelU2Caption, QStringLiteral("Игрок 2"));
    EXPECT_EQ(window.TabSheet2Caption, QStringLiteral("Игрок 2"));
    EXPECT_TRUE(window.NewGameButtonsVisible);
    EXPECT_TRUE(window.TabSheet2Visible);

    // The captions have to be computed again after the names change. A null QString also counts as
    // empty for isEmpty(), so the checks below accept either form.
    state.PlayerName1 = QString();
    state.PlayerName2 = QStringLiteral("Аня");
    window = WindowStateOf(state);
    EXPECT_TRUE(window.LabelU1Caption.isEmpty());
    EXPECT_TRUE(window.TabSheet1Caption.isEmpty());
    EXPECT_EQ(window.LabelU2Caption, QStringLiteral("Аня"));
    EXPECT_EQ(window.TabSheet2Caption, QStringLiteral("Аня"));
}

} // namespace
} // namespace vorlund
