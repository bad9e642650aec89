// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Shot resolution: misses, hits, sinking, repeats, off-board shots and the marking around sunk ships.
#include "BoardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace vorlund {
namespace {

using testing::BoardFromRows;
using testing::BoardToText;

struct Cell {
    int column, row;
};

bool HoldsVisited(const TBoard& board)
{
    return std::find(std::begin(board.cells), std::end(board.cells), CellVisited) != std::end(board.cells);
}

// The water a sunk ship leaves marked on a clean shot record: every on-board cell within one step
// (sides and corners) of a ship cell, less the ship cells themselves.
TBoard ExpectedMarks(const std::vector<Cell>& ship)
{
    TBoard expected{};
    for (const Cell& s : ship)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (IsOnBoard(s.column + dc, s.row + dr))
                    expected.at(s.column + dc, s.row + dr) = CellMarked;
    for (const Cell& s : ship)
        expected.at(s.column, s.row) = CellHit;
    return expected;
}

TEST(FireShot, OffTheBoardIsAMissThatWritesNothing)
{
    TBoard fleet = BoardFromRows({"#---------", "----------", "----------", "----------", "----#-----", "----------",
                                  "----------", "----------", "----------", "#--------#"});
    TBoard record{};
    const TBoard fleetBefore = fleet;
    const Cell offBoard[] = {{0, 5}, {11, 5}, {5, 11}, {5, 0}, {0, 0}, {-3, 1}, {11, 10}};
    for (const Cell& cell : offBoard) {
        EXPECT_EQ(FireShot(cell.column, cell.row, record, fleet), srMiss) << cell.column << ", " << cell.row;
        EXPECT_EQ(fleet, fleetBefore);
        EXPECT_EQ(record, TBoard{});
    }
}

// The outcome rests on the fleet cell alone; a cell already decided gives a miss and writes nothing.
TEST(FireShot, OutcomeByFleetCell)
{
    const struct {
        const char* name;
        TCell fleetCell;
        TCell recordCell;
        TShotResult result;
        TCell fleetAfter;
        TCell recordAfter;
    } cases[] = {
        {"water", CellEmpty, CellEmpty, srMiss, CellMiss, CellMiss},
        {"earlier miss", CellMiss, CellMiss, srMiss, CellMiss, CellMiss},
        {"earlier hit", CellHit, CellHit, srMiss, CellHit, CellHit},
        {"marked water on the fleet", CellMarked, CellMarked, srMiss, CellMarked, CellMarked},
        {"record not consulted: ship under a mark", CellShip, CellMarked, srHit, CellHit, CellHit},
        {"record not consulted: water under a miss", CellEmpty, CellMiss, srMiss, CellMiss, CellMiss},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // (5, 5) is part of a two-cell ship along the row, so a hit does not sink it.
        TBoard fleet{};
        fleet.at(6, 5) = CellShip;
        fleet.at(5, 5) = c.fleetCell;
        TBoard record{};
        record.at(5, 5) = c.recordCell;
        TBoard fleetExpected = fleet;
        TBoard recordExpected = record;
        fleetExpected.at(5, 5) = c.fleetAfter;
        recordExpected.at(5, 5) = c.recordAfter;
        EXPECT_EQ(FireShot(5, 5, record, fleet), c.result);
        EXPECT_EQ(BoardToText(fleet), BoardToText(fleetExpected));
        EXPECT_EQ(BoardToText(record), BoardToText(recordExpected));
    }
}

TEST(FireShot, SecondShotAtTheSameCellChangesNothing)
{
    TBoard fleet{};
    fleet.at(4, 4) = CellShip;
    fleet.at(4, 5) = CellShip;
    TBoard record{};
    for (const Cell cell : {Cell{4, 4}, Cell{8, 8}}) {
        FireShot(cell.column, cell.row, record, fleet);
        const TBoard fleetBefore = fleet;
        const TBoard recordBefore = record;
        EXPECT_EQ(FireShot(cell.column, cell.row, record, fleet), srMiss);
        EXPECT_EQ(fleet, fleetBefore);
        EXPECT_EQ(record, recordBefore);
    }
}

// Four-cell ship in column 3, rows 2 to 5, hit out of order: the last hit sinks it and marks 14 cells.
TEST(FireShot, FourCellShipSunkOutOfOrderMarksFourteenCells)
{
    TBoard fleet{};
    for (int row = 2; row <= 5; ++row)
        fleet.at(3, row) = CellShip;
    TBoard record{};
    EXPECT_EQ(FireShot(3, 2, record, fleet), srHit);
    EXPECT_EQ(FireShot(3, 4, record, fleet), srHit);
    EXPECT_EQ(FireShot(3, 5, record, fleet), srHit);
    EXPECT_EQ(CountCells(record, CellMarked), 0);
    EXPECT_EQ(FireShot(3, 3, record, fleet), srSunk);

    const TBoard expected = BoardFromRows({"-...------", "-.X.------", "-.X.------", "-.X.------", "-.X.------",
                                           "-...------", "----------", "----------", "----------", "----------"});
    EXPECT_EQ(BoardToText(record), BoardToText(expected));
    EXPECT_EQ(CountCells(record, CellMarked), 14);
    // The fleet gets the hits only; its water is marked by the computer's turn, not by the shot.
    EXPECT_EQ(CountCells(fleet, CellHit), 4);
    EXPECT_EQ(CountCells(fleet, CellMarked), 0);
}

// Ships at edges and corners are sunk by their last cell; marking stays on the board and keeps misses.
TEST(FireShot, SinkingMarksTheWaterAroundTheShipOnly)
{
    const struct {
        const char* name;
        std::vector<Cell> ship;
        std::vector<Cell> earlierMisses;
        int marked;
    } cases[] = {
        {"two-cell ship in the corner", {{1, 1}, {2, 1}}, {}, 4},
        {"one-cell ship in the far corner", {{10, 10}}, {}, 3},
        {"one-cell ship in open water", {{5, 6}}, {}, 8},
        {"one-cell ship with misses beside it", {{5, 6}}, {{4, 6}, {6, 7}}, 6},
        {"three-cell ship along the bottom edge", {{5, 10}, {6, 10}, {7, 10}}, {}, 7},
        {"four-cell ship down the right edge", {{10, 4}, {10, 5}, {10, 6}, {10, 7}}, {}, 8},
        {"four-cell ship along the top edge", {{7, 1}, {8, 1}, {9, 1}, {10, 1}}, {}, 6},
        {"three-cell ship down the left edge", {{1, 8}, {1, 9}, {1, 10}}, {{2, 7}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard fleet{};
        TBoard record{};
        for (const Cell& s : c.ship)
            fleet.at(s.column, s.row) = CellShip;
        // A ship of another fleet-side far away must not be touched.
        const Cell bystander = c.ship.front().column <= 5 ? Cell{9, 4} : Cell{2, 4};
        fleet.at(bystander.column, bystander.row) = CellShip;
        for (const Cell& m : c.earlierMisses)
            EXPECT_EQ(FireShot(m.column, m.row, record, fleet), srMiss);

        for (size_t i = 0; i < c.ship.size(); ++i) {
            const TShotResult expected = i + 1 == c.ship.size() ? srSunk : srHit;
            EXPECT_EQ(FireShot(c.ship[i].column, c.ship[i].row, record, fleet), expected) << "shot " << i;
        }

        TBoard expected = ExpectedMarks(c.ship);
        for (const Cell& m : c.earlierMisses)
            expected.at(m.column, m.row) = CellMiss;
        EXPECT_EQ(BoardToText(record), BoardToText(expected));
        EXPECT_EQ(CountCells(record, CellMarked), c.marked);
        EXPECT_EQ(fleet.at(bystander.column, bystander.row), CellShip);
    }
}

TEST(IsShipSunk, NamedCases)
{
    const struct {
        const char* name;
        TBoard fleet;
        Cell cell;
        bool sunk;
    } cases[] = {
        {"whole ship hit",
         BoardFromRows({"----------", "--XXX-----", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {3, 2},
         true},
        {"unhit cell at the far end",
         BoardFromRows({"----------", "--XXX#----", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {3, 2},
         false},
        {"unhit cell in the middle",
         BoardFromRows({"----------", "----------", "---X------", "---#------", "---X------", "---X------",
                        "----------", "----------", "----------", "----------"}),
         {4, 6},
         false},
        {"cell is no hit",
         BoardFromRows({"----------", "--###-----", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {3, 2},
         false},
        {"cell is water", TBoard{}, {3, 2}, false},
        {"off the board",
         BoardFromRows({"X---------", "----------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {0, 1},
         false},
        // The sunk test follows sides only: an unhit ship cell beyond a corner-touching hit is not seen.
        {"corner contact is not followed",
         BoardFromRows({"X---------", "-X#-------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {1, 1},
         true},
        {"ship cell beside a hit in a side-connected group",
         BoardFromRows({"XX--------", "-X#-------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         {1, 1},
         false},
        {"misses and marks around are water",
         BoardFromRows({"*.*-------", "*X*-------", ".X.-------", "***-------", "----------", "----------",
                        "----------", "----------", "----------", "#########X"}),
         {2, 2},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard fleet = c.fleet;
        EXPECT_EQ(IsShipSunk(c.cell.column, c.cell.row, fleet), c.sunk);
        EXPECT_EQ(BoardToText(fleet), BoardToText(c.fleet)) << "the board must be left byte for byte as it was";
    }
}

TEST(MarkAroundSunkShip, FollowsCornersAndKeepsOtherCodes)
{
    // On a fleet board (the computer's game marks player 1's own fleet): water becomes marked,
    // misses stay, and a hit touching only by a corner is part of the group that is walked.
    TBoard board = BoardFromRows({"----------", "-*X-------", "--X-------", "---X------", "----------", "----------",
                                  "----------", "----------", "-------X--", "---------#"});
    MarkAroundSunkShip(3, 2, board);
    const TBoard expected = BoardFromRows({"-...------", "-*X.------", "-.X..-----", "-..X.-----", "--...-----",
                                           "----------", "----------", "----------", "-------X--", "---------#"});
    EXPECT_EQ(BoardToText(board), BoardToText(expected));
}

TEST(MarkAroundSunkShip, DoesNothingFromACellThatIsNoHit)
{
    const TBoard start = BoardFromRows({"----------", "--#-------", "--X-------", "----------", "*---------",
                                        "----------", "----------", "----------", "----------", "----------"});
    const Cell starts[] = {{3, 2}, {1, 5}, {6, 6}, {0, 3}, {11, 3}};
    for (const Cell& cell : starts) {
        TBoard board = start;
        MarkAroundSunkShip(cell.column, cell.row, board);
        EXPECT_EQ(BoardToText(board), BoardToText(start)) << cell.column << ", " << cell.row;
    }
}

// Ships of a fleet as lists of cells, found by following sides from each ship cell.
std::vector<std::vector<Cell>> ShipsOf(const TBoard& fleet)
{
    std::vector<std::vector<Cell>> ships;
    bool seen[11][11] = {};
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            if (fleet.at(c, r) != CellShip || seen[c][r])
                continue;
            std::vector<Cell> ship{{c, r}};
            seen[c][r] = true;
            for (size_t i = 0; i < ship.size(); ++i)
                for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                    const int nc = ship[i].column + step.column;
                    const int nr = ship[i].row + step.row;
                    if (IsOnBoard(nc, nr) && fleet.at(nc, nr) == CellShip && !seen[nc][nr]) {
                        seen[nc][nr] = true;
                        ship.push_back({nc, nr});
                    }
                }
            ships.push_back(ship);
        }
    return ships;
}

// Whole battles on random fleets, every cell shot in random order. After every shot: no visited
// code anywhere, the record's hits and misses are the fleet's, the result is what the ship's own
// cells say, and the sunk test leaves the fleet byte for byte as it found it.
TEST(FireShot, InvariantsHoldThroughWholeBattles)
{
    std::mt19937 order(20240611);
    for (int game = 0; game < 200; ++game) {
        SeedRandom(1000 + game);
        TBoard fleet;
        AutoPlaceFleet(fleet);
        const auto ships = ShipsOf(fleet);
        ASSERT_EQ(ships.size(), 10u);
        TBoard record{};
        std::vector<int> cells(100);
        for (int i = 0; i < 100; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), order);

        int hits = 0;
        int sinkings = 0;
        for (int index : cells) {
            const int column = index / 10 + 1;
            const int row = index % 10 + 1;
            const bool freeBefore = record.at(column, row) == CellEmpty;
            const TCell fleetBefore = fleet.at(column, row);
            const TShotResult result = FireShot(column, row, record, fleet);
            // Built only when a check fails.
            auto where = [&] {
                return "game " + std::to_string(game) + ", shot at (" + std::to_string(column) + ", "
                       + std::to_string(row) + ")\n" + BoardToText(fleet);
            };
            ASSERT_FALSE(HoldsVisited(fleet)) << where();
            ASSERT_FALSE(HoldsVisited(record)) << where();

            if (fleetBefore == CellShip) {
                ++hits;
                ASSERT_TRUE(freeBefore) << where();
                const auto& ship = *std::find_if(ships.begin(), ships.end(), [&](const auto& s) {
                    return std::any_of(s.begin(), s.end(),
                                       [&](const Cell& x) { return x.column == column && x.row == row; });
                });
                const bool allHit = std::all_of(ship.begin(), ship.end(),
                                                [&](const Cell& x) { return fleet.at(x.column, x.row) == CellHit; });
                ASSERT_EQ(result, allHit ? srSunk : srHit) << where();
                sinkings += result == srSunk;
            } else {
                ASSERT_EQ(result, srMiss) << where();
            }
            ASSERT_EQ(AllShipsSunk(record), hits == FleetCellCount) << where();

            for (int i = 0; i < 100; ++i) {
                const TCell f = fleet.cells[i];
                const TCell s = record.cells[i];
                ASSERT_EQ(f == CellHit, s == CellHit) << "byte " << i << ", " << where();
                ASSERT_EQ(f == CellMiss, s == CellMiss) << "byte " << i << ", " << where();
            }
            for (int c = 1; c <= BoardSize; ++c)
                for (int r = 1; r <= BoardSize; ++r)
                    if (fleet.at(c, r) == CellHit) {
                        const TBoard before = fleet;
                        IsShipSunk(c, r, fleet);
                        ASSERT_EQ(fleet, before) << "sunk test from (" << c << ", " << r << "), " << where();
                    }
        }
        EXPECT_EQ(sinkings, 10);
        // Only the cells no ship touches were never marked: every water cell is a miss or a mark.
        EXPECT_EQ(CountCells(record, CellHit), 20);
        EXPECT_EQ(CountCells(record, CellEmpty), 0);
    }
}

} // namespace
} // namespace vorlund
