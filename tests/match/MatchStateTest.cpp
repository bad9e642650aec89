// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The grid hit test, the start-up values and the invariant check of the match state.
#include "match/MatchState.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <array>

namespace vorlund {
namespace {

// Checks three things about the match state: how a pixel becomes a grid cell, which values
// start-up sets, and which message the invariant check gives for a damaged state. The hit test and
// the damaged states are table-driven, so a new case is one more row. Each damaged state begins as
// a valid start-up state and is then changed by its row's function, which relies on start-up
// values passing the check, as a test here confirms.
constexpr int C = 26;

struct THitCase {
    int x;
    int y;
    // Cells count from 1 in both directions; nullopt means that the pixel hits no cell.
    std::optional<TGridCell> expected;
};

class GridHitTestCases : public ::testing::TestWithParam<THitCase> {};

TEST_P(GridHitTestCases, TurnsAPixelIntoACellOrNothing)
{
    const THitCase& hit = GetParam();
    // Compares whole optionals, so a miss and a wrong cell both fail.
    EXPECT_EQ(GridHitTest(GridLeft, GridTop, C, hit.x, hit.y), hit.expected) << "at " << hit.x << ", " << hit.y;
}

// Edges belong to the cell that begins there. With 26 pixels a cell, x = 459 is still column 10
// and 460 is outside; x = 226 opens column 2, while y = 111 is the last pixel of row 2.
INSTANTIATE_TEST_SUITE_P(Positions, GridHitTestCases,
                         ::testing::Values(THitCase{200, 60, TGridCell{1, 1}}, THitCase{199, 60, std::nullopt},
                                           THitCase{200, 59, std::nullopt},
                                           THitCase{200 + 10 * C - 1, 60, TGridCell{10, 1}},
                                           THitCase{200 + 10 * C, 60, std::nullopt}, // closing line, right
                                           THitCase{200, 60 + 10 * C, std::nullopt}, // closing line, bottom
                                           THitCase{200 + 10 * C - 1, 60 + 10 * C - 1, TGridCell{10, 10}},
                                           THitCase{200 + C, 60 + 2 * C - 1, TGridCell{2, 2}},
                                           THitCase{200 + 11 * C, 100, std::nullopt}, // the gap between the grids
                                           THitCase{-5, -5, std::nullopt}, THitCase{1 << 30, 1 << 30, std::nullopt}));

TEST(GridHitTest, RightGridStartsTwelveCellsOnAndNonPositiveCellSizeHitsNothing)
{
    const int right = RightGridLeft(GridLeft, C);
    EXPECT_EQ(right, 200 + 12 * C);
    // The right grid starts at 512, so its last column ends at 771. The extra parentheses keep the
    // macro from splitting the braces at the comma.
    EXPECT_EQ(GridHitTest(right, GridTop, C, right + 10 * C - 1, 60), (TGridCell{10, 1}));
    EXPECT_EQ(GridHitTest(right, GridTop, C, right - 1, 60), std::nullopt);
    // A size of 0 cannot be divided by, and a negative one would turn the grid around, so both
    // must yield no cell.
    EXPECT_EQ(GridHitTest(GridLeft, GridTop, 0, 200, 60), std::nullopt);
    EXPECT_EQ(GridHitTest(GridLeft, GridTop, -26, 200, 60), std::nullopt);
}

TEST(MatchState, StartsIdleAgainstTheComputerWithDefaultNames)
{
    TMatchState state;
    SetStartupState(state);
    EXPECT_TRUE(state.Finished);
    EXPECT_FALSE(state.Placing || state.Fighting || state.Ready1 || state.Ready2);
    EXPECT_TRUE(state.VsComputer);
    EXPECT_EQ(state.PlayerName1, QStringLiteral("Игрок 1"));
    EXPECT_EQ(state.PlayerName2, QStringLiteral("Игрок 2"));
    // The hit test works from start-up on, before anything is drawn.
    EXPECT_EQ((std::array{state.BoardLeft1, state.BoardTop1, state.BoardLeft2, state.BoardTop2}),
              (std::array{200, 60, 200, 60}));
    // Each board has 100 cells, so the sum reaches 200 only if both are entirely empty.
    EXPECT_EQ(CountCells(state.FleetBoard1, CellEmpty) + CountCells(state.ShotBoard2, CellEmpty), 200);
    EXPECT_EQ(CheckMatchInvariants(state), std::nullopt);
}

struct TBrokenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*breakIt)(TMatchState&);
    // Part of the expected message, which shows that the intended rule was reported and not
    // another one.
    const char* mentions;
};

class BrokenInvariants : public ::testing::TestWithParam<TBrokenCase> {};

TEST_P(BrokenInvariants, AreNamed)
{
    TMatchState state;
    SetStartupState(state);
    GetParam().breakIt(state);
    const auto broken = CheckMatchInvariants(state);
    // Must be an ASSERT: the next line dereferences the optional, which is not allowed when it is
    // empty.
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(GetParam().mentions), std::string::npos) << *broken;
}

// Rows should break one rule at a time, as the check returns a single message. For the boards, one
// row marks a miss in the record alone and another a hit on the fleet alone, so disagreement is
// tried from both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInvariants,
    ::testing::Values(
        TBrokenCase{"TwoPhases", [](TMatchState& s) { s.Placing = true; }, "exactly one"},
        TBrokenCase{"NoPhase", [](TMatchState& s) { s.Finished = false; }, "exactly one"},
        TBrokenCase{"FightingUnready",
                    [](TMatchState& s) {
                        // Finished is cleared so that exactly one phase holds and the phase rule
                        // passes; what remains wrong is that Ready2 is still false while fighting.
                        s.Finished = false;
                        s.Fighting = true;
                        s.Ready1 = true;
                    },
                    "Fighting"},
        TBrokenCase{"LastShotOffBoard", [](TMatchState& s) { s.LastShot1X = 11, s.LastShot1Y = 1; }, "LastShot1"},
        TBrokenCase{"LastShotHalfSet", [](TMatchState& s) { s.LastShot2X = 3; }, "LastShot2"},
        TBrokenCase{"Visited", [](TMatchState& s) { s.FleetBoard1.at(4, 4) = CellVisited; }, "CellVisited"},
        TBrokenCase{"RecordWithoutShot", [](TMatchState& s) { s.ShotBoard1.at(2, 3) = CellMiss; }, "disagree"},
        TBrokenCase{"ShotWithoutRecord", [](TMatchState& s) { s.FleetBoard1.at(2, 3) = CellHit; }, "does not show"},
        TBrokenCase{"ShipOnRecord", [](TMatchState& s) { s.ShotBoard2.at(1, 1) = CellShip; }, "cannot hold"}),
    TCaseName{});

} // namespace
} // namespace vorlund
