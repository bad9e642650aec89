// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The targeting engine on hand-made fleets and shot records, with the generator seeded.
#include "computer/Targeting.h"
#include "rules/BoardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlund {
namespace {

using testing::BoardToText;
using Routine = TShotResult (*)(TComputerState&, const TComputerBoards&, int&, int&);
using Cell = std::pair<int, int>;

constexpr int Untouched = -7;

// ShipsLeft with every length up to `longest` at its full count and the longer ones sunk.
std::array<int, 5> ShipsLeftUpTo(int longest)
{
    std::array<int, 5> left{};
    for (int length = 1; length <= longest; ++length)
        left[length] = 5 - length;
    return left;
}

class Targeting : public ::testing::Test {
protected:
    TBoard fleet{}; // player 1's fleet, the one the engine fires at
    TBoard view{};  // the engine's shot record
    TBoard own{};   // the computer's own fleet
    int lastX = 0;
    int lastY = 0;
    TComputerState ai;

    void Prepare(std::uint64_t seed)
    {
        SeedRandom(seed);
        ComputerPrepare(ai, view, own);
    }

    // One picture gives both boards: '#' an unhit ship cell, 'X' a hit, '*' a miss, '.' water the
    // record has marked around a sunk ship, '-' water not shot at.
    void Stage(std::initializer_list<std::string_view> rows)
    {
        const TBoard picture = testing::BoardFromRows(rows);
        for (int i = 0; i < 100; ++i) {
            const TCell p = picture.cells[i];
            fleet.cells[i] = p == CellMarked ? CellEmpty : p;
            view.cells[i] = p == CellShip ? CellEmpty : p;
        }
    }

    void Follow(int mode, Cell firstHit, int dirX, int dirY, int hitCount)
    {
        ai.AiMode = mode;
        ai.FirstHitX = firstHit.first;
        ai.FirstHitY = firstHit.second;
        ai.DirX = dirX;
        ai.DirY = dirY;
        ai.HitCount = hitCount;
    }

    struct Outcome {
        TShotResult result;
        Cell cell;
        bool fired;
    };

    // Calls one routine and checks what holds for every call: a shot lands on a cell that was free,
    // its outcome is the fleet's, and the last-shot pair names it; a call without a shot leaves the
    // pair alone.
    Outcome Call(Routine routine)
    {
        lastX = lastY = Untouched;
        const TBoard viewBefore = view;
        const TBoard fleetBefore = fleet;
        int column = 0;
        int row = 0;
        const TShotResult result = routine(ai, TComputerBoards{fleet, view, lastX, lastY}, column, row);
        const bool fired = !(view == viewBefore);
        if (fired) {
            EXPECT_TRUE(IsFreeCell(column, row, viewBefore)) << "fired at (" << column << ", " << row << ")\n"
                                                             << BoardToText(viewBefore);
            EXPECT_EQ(lastX, column);
            EXPECT_EQ(lastY, row);
            const TCell target = IsOnBoard(column, row) ? fleetBefore.at(column, row) : CellEmpty;
            EXPECT_EQ(result == srMiss, target != CellShip);
        } else {
            EXPECT_EQ(fleet, fleetBefore);
            EXPECT_EQ(lastX, Untouched);
            EXPECT_EQ(lastY, Untouched);
        }
        return {result, {column, row}, fired};
    }
};

// Preparing places and clears, and resets the mode and the counts only.
TEST_F(Targeting, PrepareResetsTheMatchPartOfTheState)
{
    view.cells[17] = CellHit;
    view.cells[50] = CellMarked;
    fleet.at(2, 2) = CellShip;
    const TBoard fleetBefore = fleet;
    ai.AiMode = AiFollow;
    ai.ShipsLeft = {9, 0, 0, 0, 0};
    ai.HitCount = 3;
    ai.DirX = -1;
    ai.DirY = 0;
    ai.FirstHitX = 6;
    ai.FirstHitY = 9;

    Prepare(31);

    EXPECT_EQ(view, TBoard{});
    EXPECT_EQ(fleet, fleetBefore);
    EXPECT_TRUE(ValidateFleet(own)) << BoardToText(own);
    EXPECT_EQ(CountCells(own, CellShip), 20);
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.ShipsLeft[1], 4);
    EXPECT_EQ(ai.ShipsLeft[2], 3);
    EXPECT_EQ(ai.ShipsLeft[3], 2);
    EXPECT_EQ(ai.ShipsLeft[4], 1);
    EXPECT_EQ(ai.HitCount, 3);
    EXPECT_EQ(ai.DirX, -1);
    EXPECT_EQ(ai.DirY, 0);
    EXPECT_EQ(ai.FirstHitX, 6);
    EXPECT_EQ(ai.FirstHitY, 9);

    // The own fleet is the placement the generator gives from the same point.
    SeedRandom(31);
    TBoard expected;
    AutoPlaceFleet(expected);
    EXPECT_EQ(own, expected);
}

TEST_F(Targeting, LargestShipLeft)
{
    const struct {
        std::array<int, 5> left;
        int largest;
    } cases[] = {
        {{0, 4, 3, 2, 1}, 4}, {{0, 4, 3, 2, 0}, 3}, {{0, 4, 0, 1, 0}, 3}, {{0, 1, 0, 0, 0}, 1},
        {{0, 0, 1, 0, 0}, 2}, {{0, 0, 0, 0, 0}, 0}, {{0, 0, 0, 0, 1}, 4},
    };
    for (const auto& c : cases) {
        ai.ShipsLeft = c.left;
        EXPECT_EQ(LargestShipLeft(ai), c.largest) << c.left[1] << c.left[2] << c.left[3] << c.left[4];
    }
}

// On an empty record every cell qualifies: the first cell drawn is fired at after one orientation
// draw, and (1, 0) or (0, -1) is kept as drawn.
TEST_F(Targeting, FirstSearchShotTakesTheFirstCellDrawn)
{
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Prepare(seed);
        AutoPlaceFleet(fleet);
        SeedRandom(seed * 1000);
        const int column = Random(10) + 1;
        const int row = Random(10) + 1;
        const int b = Random(2);
        const int nextDraw = Random(1 << 30);

        SeedRandom(seed * 1000);
        const Outcome shot = Call(ComputerSearchShot);
        ASSERT_TRUE(shot.fired);
        EXPECT_EQ(shot.cell, Cell(column, row)) << "seed " << seed;
        EXPECT_EQ(ai.DirX, b);
        EXPECT_EQ(ai.DirY, b - 1);
        EXPECT_EQ(Random(1 << 30), nextDraw) << "no other draw is taken";
    }
}

// A record where only a few cells are free, each with known free runs along its row and column:
//   (10, 1..4)         column run 4, row run 1
//   (4, 5), (6, 5)     row run 3, column run 1
//   (5, 5)             row run 3, column run 2
//   (5, 6)             row run 1, column run 2
//   (2, 8)             alone, runs 1 and 1
const std::initializer_list<std::string_view> FewFreeCells = {
    ".........-", ".........-", ".........-", ".........-", "...---....",
    "....-.....", "..........", ".-........", "..........", "..........",
};

// A cell qualifies when its free run along one axis is at least the longest ship left. Besides the
// semantic check, the draws are replayed by hand: column and row redrawn while the cell is taken,
// then the orientation; a cell that fails both axes starts a new attempt.
TEST_F(Targeting, SearchFiresOnlyAtCellsWhereTheLongestShipLeftFits)
{
    const std::vector<Cell> fits[5] = {
        {},
        {{10, 1}, {10, 2}, {10, 3}, {10, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}, {2, 8}},
        {{10, 1}, {10, 2}, {10, 3}, {10, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}},
        {{10, 1}, {10, 2}, {10, 3}, {10, 4}, {4, 5}, {5, 5}, {6, 5}},
        {{10, 1}, {10, 2}, {10, 3}, {10, 4}},
    };
    auto run = [](int column, int row, int dx, int dy, const TBoard& record) {
        int count = 0;
        for (int s = 0; IsFreeCell(column + s * dx, row + s * dy, record); ++s)
            ++count;
        for (int s = 1; IsFreeCell(column - s * dx, row - s * dy, record); ++s)
            ++count;
        return count;
    };
    for (int longest = 1; longest <= 4; ++longest) {
        SCOPED_TRACE(::testing::Message() << "longest ship left " << longest);
        std::set<Cell> seen;
        std::set<Cell> directions;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Prepare(0);
            Stage(FewFreeCells);
            ai.ShipsLeft = ShipsLeftUpTo(longest);

            SeedRandom(seed);
            int column = 0, row = 0, dirX = 0, dirY = 0;
            for (bool qualified = false; !qualified;) {
                column = Random(10) + 1;
                row = Random(10) + 1;
                if (!IsFreeCell(column, row, view))
                    continue;
                const int b = Random(2);
                dirX = b;
                dirY = b - 1;
                qualified = run(column, row, dirX, dirY, view) >= longest;
                if (!qualified) {
                    std::swap(dirX, dirY);
                    qualified = run(column, row, dirX, dirY, view) >= longest;
                }
            }
            const int nextDraw = Random(1 << 30);

            SeedRandom(seed);
            const Outcome shot = Call(ComputerSearchShot);
            ASSERT_TRUE(shot.fired);
            ASSERT_EQ(shot.result, srMiss);
            ASSERT_NE(std::find(fits[longest].begin(), fits[longest].end(), shot.cell), fits[longest].end())
                << "(" << shot.cell.first << ", " << shot.cell.second << ") does not fit a ship of " << longest;
            ASSERT_EQ(shot.cell, Cell(column, row)) << "seed " << seed;
            ASSERT_EQ(Cell(ai.DirX, ai.DirY), Cell(dirX, dirY)) << "seed " << seed;
            ASSERT_EQ(Random(1 << 30), nextDraw) << "seed " << seed;
            ASSERT_EQ(ai.AiMode, AiSearch);
            seen.insert(shot.cell);
            if (shot.cell == Cell(5, 5) || shot.cell == Cell(10, 2))
                directions.insert({ai.DirX, ai.DirY});
        }
        EXPECT_EQ(seen.size(), fits[longest].size()) << "every qualifying cell is chosen sometimes";
        // Where only one axis fits, both signs occur: one kept as drawn, one reached by the swap
        // (1, 0) -> (0, 1) or (0, -1) -> (-1, 0).
        if (longest == 4) {
            EXPECT_EQ(directions, (std::set<Cell>{{0, 1}, {0, -1}}));
        }
        if (longest == 3) {
            EXPECT_EQ(directions, (std::set<Cell>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
        }
    }
}

TEST_F(Targeting, SearchHitStartsFindingTheDirection)
{
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Prepare(seed);
        Stage({"..........", "..........", "..........", "..........", "....##....", "..........", "..........",
               "..........", "..........", ".........."});
        ai.ShipsLeft = {0, 4, 3, 0, 0};
        const Outcome shot = Call(ComputerSearchShot);
        ASSERT_EQ(shot.result, srHit);
        EXPECT_EQ(ai.AiMode, AiFindDirection);
        EXPECT_EQ(Cell(ai.FirstHitX, ai.FirstHitY), shot.cell);
        EXPECT_EQ(ai.HitCount, 1);
        EXPECT_EQ(ai.DirY, 0) << "only the row has room for a two-cell ship";
        EXPECT_EQ(ai.ShipsLeft, (std::array<int, 5>{0, 4, 3, 0, 0}));
    }
}

TEST_F(Targeting, SearchSinkingAOneCellShipStaysInSearch)
{
    Prepare(3);
    Stage({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", ".........#"});
    ai.ShipsLeft = {0, 2, 0, 0, 0};
    const Outcome shot = Call(ComputerSearchShot);
    EXPECT_EQ(shot.result, srSunk);
    EXPECT_EQ(shot.cell, Cell(10, 10));
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.ShipsLeft, (std::array<int, 5>{0, 1, 0, 0, 0}));
}

// First hit in the corner (1, 1) with direction (0, -1): (1, 0) is off the board, (1, 2) is free,
// so the axis is kept and the side is redrawn until it is (1, 2), though (2, 1) is free as well.
TEST_F(Targeting, CornerFirstHitRedrawsTheSideWithoutSwapping)
{
    int redrawn = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Prepare(seed);
        Stage({"X---------", "#---------", "----------", "----------", "----------", "----------", "----------",
               "----------", "----------", "----------"});
        Follow(AiFindDirection, {1, 1}, 0, -1, 1);

        SeedRandom(seed);
        int draws = 1;
        while (Random(2) == 0)
            ++draws;
        redrawn += draws > 1;
        const int nextDraw = Random(1 << 30);

        SeedRandom(seed);
        const Outcome shot = Call(ComputerDirectionShot);
        ASSERT_EQ(shot.cell, Cell(1, 2));
        EXPECT_EQ(shot.result, srSunk);
        EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(0, -1));
        EXPECT_EQ(ai.HitCount, 2);
        EXPECT_EQ(ai.AiMode, AiSearch);
        EXPECT_EQ(ai.ShipsLeft, (std::array<int, 5>{0, 4, 2, 2, 1}));
        EXPECT_EQ(Random(1 << 30), nextDraw) << "one side draw per try, seed " << seed;
    }
    EXPECT_GT(redrawn, 10);
}

// Both sides of the first hit missed along the row: the next call moves to the column.
TEST_F(Targeting, BothSidesMissedSwapsTheAxis)
{
    for (const int dirX : {1, -1}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Prepare(seed);
            Stage({"----------", "----------", "----------", "----#-----", "---*X*----", "----#-----", "----------",
                   "----------", "----------", "----------"});
            Follow(AiFindDirection, {5, 5}, dirX, 0, 1);
            const Outcome shot = Call(ComputerDirectionShot);
            ASSERT_TRUE(shot.cell == Cell(5, 4) || shot.cell == Cell(5, 6));
            EXPECT_EQ(shot.result, srHit);
            EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(0, dirX)) << "the swap exchanges the two steps";
            EXPECT_EQ(ai.HitCount, 2);
            EXPECT_EQ(ai.AiMode, AiFollow);
        }
    }
}

// One side blocked: the draw repeats until it picks the free side; after that misses too, the
// next call swaps to the column.
TEST_F(Targeting, OneSideBlockedFiresAtTheOtherThenSwaps)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Prepare(seed);
        Stage({"----------", "----------", "----------", "----#-----", "---*X-----", "----#-----", "----------",
               "----------", "----------", "----------"});
        Follow(AiFindDirection, {5, 5}, 1, 0, 1);

        const Outcome first = Call(ComputerDirectionShot);
        ASSERT_EQ(first.cell, Cell(6, 5));
        EXPECT_EQ(first.result, srMiss);
        EXPECT_EQ(ai.AiMode, AiFindDirection);
        EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(1, 0));
        EXPECT_EQ(ai.HitCount, 1);

        const Outcome second = Call(ComputerDirectionShot);
        ASSERT_TRUE(second.cell == Cell(5, 4) || second.cell == Cell(5, 6));
        EXPECT_EQ(second.result, srHit);
        EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(0, 1));
        EXPECT_EQ(ai.AiMode, AiFollow);
    }
}

// A line ending at column 10, followed towards the edge: the walk stops at the edge, reverses and
// extends the other end, and the reversal is kept.
TEST_F(Targeting, FollowReversesAtTheBoardEdge)
{
    Prepare(5);
    Stage({"----------", "----------", "------##XX", "----------", "----------", "----------", "----------",
           "----------", "----------", "----------"});
    Follow(AiFollow, {9, 3}, 1, 0, 2);

    const Outcome first = Call(ComputerFollowShot);
    EXPECT_EQ(first.cell, Cell(8, 3));
    EXPECT_EQ(first.result, srHit);
    EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(-1, 0));
    EXPECT_EQ(ai.HitCount, 3);
    EXPECT_EQ(ai.AiMode, AiFollow);

    const Outcome second = Call(ComputerFollowShot);
    EXPECT_EQ(second.cell, Cell(7, 3));
    EXPECT_EQ(second.result, srSunk);
    EXPECT_EQ(ai.HitCount, 4);
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.ShipsLeft, (std::array<int, 5>{0, 4, 3, 2, 0}));
}

// A miss past one end of the line; the next call turns round for good and fires at the other end,
// and the call after goes on in the new direction.
TEST_F(Targeting, FollowMissThenLastingReversal)
{
    Prepare(6);
    Stage({"----------", "----------", "----------", "----------", "---XX##---", "----------", "----------",
           "----------", "----------", "----------"});
    Follow(AiFollow, {4, 5}, -1, 0, 2);

    const Outcome miss = Call(ComputerFollowShot);
    EXPECT_EQ(miss.cell, Cell(3, 5));
    EXPECT_EQ(miss.result, srMiss);
    EXPECT_EQ(ai.AiMode, AiFollow);
    EXPECT_EQ(ai.HitCount, 2);

    const Outcome hit = Call(ComputerFollowShot);
    EXPECT_EQ(hit.cell, Cell(6, 5));
    EXPECT_EQ(hit.result, srHit);
    EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(1, 0)) << "the reversal outlasts the call";
    EXPECT_EQ(ai.HitCount, 3);

    const Outcome sunk = Call(ComputerFollowShot);
    EXPECT_EQ(sunk.cell, Cell(7, 5));
    EXPECT_EQ(sunk.result, srSunk);
    EXPECT_EQ(Cell(ai.DirX, ai.DirY), Cell(1, 0));
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.ShipsLeft, (std::array<int, 5>{0, 4, 3, 2, 0}));
}

// One ship of each length in several places, shot at through the mode routines the way the turn
// does (mode set back to search after a sinking): the sinking lowers the count of that length only.
TEST_F(Targeting, EachLengthSunkLowersItsOwnCount)
{
    struct Placement {
        int column, row;
        bool alongRow;
    };
    const Placement placements[] = {{1, 1, true}, {1, 1, false}, {4, 5, true}, {6, 3, false}};
    for (int length = 1; length <= 4; ++length)
        for (Placement p : placements) {
            if (length > 1 && p.column == 1 && p.row == 1 && !p.alongRow)
                p = {10, 11 - length, false}; // also a ship ending in the bottom-right corner
            for (std::uint64_t seed = 1; seed <= 15; ++seed) {
                SCOPED_TRACE(::testing::Message()
                             << "length " << length << " at (" << p.column << ", " << p.row
                             << (p.alongRow ? ") along the row" : ") down the column") << ", seed " << seed);
                Prepare(seed);
                ClearBoard(fleet);
                std::vector<Cell> ship;
                for (int i = 0; i < length; ++i)
                    ship.push_back(p.alongRow ? Cell(p.column + i, p.row) : Cell(p.column, p.row + i));
                for (const Cell& cell : ship)
                    fleet.at(cell.first, cell.second) = CellShip;
                // Only the ship and the water around it are left to shoot at.
                for (int c = 1; c <= BoardSize; ++c)
                    for (int r = 1; r <= BoardSize; ++r) {
                        bool near = false;
                        for (const Cell& cell : ship)
                            near = near || (std::abs(cell.first - c) <= 1 && std::abs(cell.second - r) <= 1);
                        view.at(c, r) = near ? CellEmpty : CellMarked;
                    }
                ai.ShipsLeft = ShipsLeftUpTo(length);
                const std::array<int, 5> before = ai.ShipsLeft;

                int hits = 0;
                TShotResult result = srMiss;
                for (int shots = 0; shots < 40 && result != srSunk; ++shots) {
                    result = Call(ComputerShot).result;
                    hits += result != srMiss;
                }
                ASSERT_EQ(result, srSunk);
                EXPECT_EQ(hits, length);
                EXPECT_EQ(ai.AiMode, AiSearch);
                std::array<int, 5> expected = before;
                --expected[length];
                EXPECT_EQ(ai.ShipsLeft, expected);
                EXPECT_EQ(ai.GuardFirings, 0);
            }
        }
}

// The guards: no free cell beside the first hit, no free end of the line, no free cell at all.
// None of them fires a shot; the first two go back to searching.
TEST_F(Targeting, GuardsReturnAMissWithoutFiring)
{
    Prepare(8);
    Stage({"----------", "----------", "----------", "----*-----", "---*X*----", "----*-----", "----------",
           "----------", "----------", "----------"});
    Follow(AiFindDirection, {5, 5}, 1, 0, 1);
    Outcome shot = Call(ComputerDirectionShot);
    EXPECT_FALSE(shot.fired);
    EXPECT_EQ(shot.result, srMiss);
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.GuardFirings, 1);

    Stage({"----------", "----------", "----------", "----------", "--*XX*----", "----------", "----------",
           "----------", "----------", "----------"});
    Follow(AiFollow, {4, 5}, 1, 0, 2);
    shot = Call(ComputerFollowShot);
    EXPECT_FALSE(shot.fired);
    EXPECT_EQ(shot.result, srMiss);
    EXPECT_EQ(ai.AiMode, AiSearch);
    EXPECT_EQ(ai.GuardFirings, 2);

    for (TCell& cell : view.cells)
        cell = CellMiss;
    ai.AiMode = AiSearch;
    shot = Call(ComputerSearchShot);
    EXPECT_FALSE(shot.fired);
    EXPECT_EQ(shot.result, srMiss);
    EXPECT_EQ(ai.GuardFirings, 3);
}

} // namespace
} // namespace vorlund
