// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Cell layout, the cell codes and the four small board operations.
#include "BoardText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vorlund {
namespace {

using testing::BoardFromRows;
using testing::BoardToText;

// The codes are characters with fixed byte values; boards are exchanged as raw bytes.
TEST(CellCodes, HaveTheirFixedByteValues)
{
    // Zero for the empty cell is what lets the other tests use a value-initialised TBoard{} as an
    // empty board.
    EXPECT_EQ(CellEmpty, 0x00);
    EXPECT_EQ(CellShip, '#');
    EXPECT_EQ(CellHit, 'X');
    EXPECT_EQ(CellMiss, '*');
    EXPECT_EQ(CellMarked, '.');
    EXPECT_EQ(CellVisited, 'x');
}

// Cells are stored column by column, so a column is ten consecutive bytes.
TEST(BoardLayout, CellsAreStoredColumnByColumn)
{
    struct Case {
        int column, row, byte;
    };
    // The expected byte is (column - 1) * 10 + (row - 1), so (3, 7) gives 20 + 6 = 26. The pair
    // (1, 10) at 9 and (10, 1) at 90 would trade places if cells were stored row by row.
    const Case cases[] = {{1, 1, 0}, {1, 10, 9}, {2, 1, 10}, {10, 10, 99}, {3, 7, 26}, {10, 1, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.column << ", " << c.row << ")");
        EXPECT_EQ(TBoard::IndexOf(c.column, c.row), c.byte);
        TBoard board{};
        board.at(c.column, c.row) = CellShip;
        unsigned char bytes[100];
        // Proves that the board is exactly 100 bytes with no padding or extra members, so the copy
        // below neither overruns nor misses anything.
        static_assert(sizeof bytes == sizeof(TBoard));
        std::memcpy(bytes, &board, sizeof bytes);
        // Looking at all 100 bytes also catches a write that lands in a second place, not just one
        // that misses its target.
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(bytes[i], i == c.byte ? CellShip : CellEmpty) << "byte " << i;
    }
}

TEST(BoardLayout, ColumnIsTheHorizontalCoordinate)
{
    // The test boards are written with rows as lines; this pins that (3, 7) is line 7, character 3.
    const TBoard board = BoardFromRows({
        "----------",
        "----------",
        "----------",
        "----------",
        "----------",
        "----------",
        "--#-------",
        "----------",
        "----------",
        "----------",
    });
    // Reads the raw cell instead of calling at(), so swapped coordinates cannot cancel out between
    // writing and reading. A transposed board would have its ship at byte 62, the place of (7, 3).
    EXPECT_EQ(board.cells[26], CellShip);
}

TEST(ClearBoard, EmptiesEveryCell)
{
    // Left uninitialised because the memset overwrites all of it; the first cell then gets a
    // different code, so clearing is tried on more than one kind of content.
    TBoard board;
    std::memset(&board, 'X', sizeof board);
    board.cells[0] = CellVisited;
    ClearBoard(board);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(board.cells[i], CellEmpty) << "byte " << i;
}

TEST(IsFreeCell, IsFalseOffTheBoardWhateverTheBoardHolds)
{
    // Checking the computed index alone would not be enough: (5, 11) works out to 40 + 10 = 50,
    // which is the valid cell (6, 1). The board is empty, so a false result can come only from the
    // coordinates.
    const int offBoard[][2] = {{0, 5}, {11, 5}, {5, 0}, {5, 11}, {0, 0}, {11, 11}, {-1, 3}, {3, -100}, {1000, 1}};
    TBoard empty{};
    for (const auto& cell : offBoard)
        EXPECT_FALSE(IsFreeCell(cell[0], cell[1], empty)) << cell[0] << ", " << cell[1];
}

TEST(IsFreeCell, IsTrueOnlyOnEmptyWater)
{
    const struct {
        TCell code;
        bool free;
    } cases[] = {{CellEmpty, true}, {CellShip, false}, {CellHit, false}, {CellMiss, false}, {CellMarked, false}};
    for (const auto& c : cases) {
        // Two opposite corners and an inner cell, each on a fresh board, show that the answer
        // follows the code and not the position.
        for (const auto& cell : {std::pair{1, 1}, std::pair{10, 10}, std::pair{4, 6}}) {
            TBoard board{};
            board.at(cell.first, cell.second) = c.code;
            EXPECT_EQ(IsFreeCell(cell.first, cell.second, board), c.free)
                << "code " << int(c.code) << " at (" << cell.first << ", " << cell.second << ")";
        }
    }
}

TEST(CanPlaceCell, NamedCases)
{
    // The corner cases matter because IsFreeCell is false off the board: a placement check that
    // demanded a free cell at all eight neighbours would refuse every edge cell. In the
    // two-columns case the ship is at (8, 10) and the target at (10, 10), just out of reach.
    const struct {
        const char* name;
        TBoard board;
        int column, row;
        bool expected;
    } cases[] = {
        {"empty board, corner", TBoard{}, 1, 1, true},
        {"ship at a corner neighbour",
         BoardFromRows({"----------", "-#--------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         1, 1, false},
        {"a miss beside blocks too",
         BoardFromRows({"-*--------", "----------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "----------"}),
         1, 1, false},
        {"a cell two columns away is no neighbour",
         BoardFromRows({"----------", "----------", "----------", "----------", "----------", "----------",
                        "----------", "----------", "----------", "-------#--"}),
         10, 10, true},
        {"the cell itself taken",
         BoardFromRows({"----------", "----------", "----------", "----------", "----#-----", "----------",
                        "----------", "----------", "----------", "----------"}),
         5, 5, false},
        {"off the board", TBoard{}, 11, 1, false},
        {"off the board above", TBoard{}, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanPlaceCell(c.column, c.row, c.board), c.expected) << c.name;
}

// Every cell against every single blocker: the cell is refused exactly when the blocker is the
// cell itself or one of its up to eight neighbours, whatever code the blocker holds.
TEST(CanPlaceCell, RefusesExactlyTheBlockerAndItsNeighbours)
{
    // The codes rotate from blocker to blocker, so each position is tried with one code, not with
    // all four. As a column has ten rows, the next column starts two codes further on: (1, 1)
    // holds CellShip and (2, 1) holds CellMiss.
    const TCell blockers[] = {CellShip, CellHit, CellMiss, CellMarked};
    int k = 0;
    for (int bc = 1; bc <= BoardSize; ++bc)
        for (int br = 1; br <= BoardSize; ++br) {
            TBoard board{};
            board.at(bc, br) = blockers[k++ % 4];
            const TBoard before = board;
            for (int c = 1; c <= BoardSize; ++c)
                for (int r = 1; r <= BoardSize; ++r) {
                    // True for the blocker's own cell as well, so a blocker in a corner rules out
                    // four cells, one on an edge six and one inside nine.
                    const bool near = std::abs(c - bc) <= 1 && std::abs(r - br) <= 1;
                    // An assertion that stops the test at the first mismatch, since this line runs
                    // 10,000 times and one wrong rule could flood the log.
                    ASSERT_EQ(CanPlaceCell(c, r, board), !near)
                        << "cell (" << c << ", " << r << "), blocker at (" << bc << ", " << br << ")";
                }
            // The query must leave the board as it found it.
            ASSERT_EQ(board, before);
        }
}

TEST(AllShipsSunk, CountsExactlyTwentyHits)
{
    // The count has to be exactly 20: the values on either side, 19 and 21, both give false, and
    // so does a board full of hits.
    const struct {
        int hits;
        bool expected;
    } cases[] = {{0, false}, {19, false}, {20, true}, {21, false}, {100, false}};
    for (const auto& c : cases) {
        // The hits fill the first cells in storage order and the rest cycles through miss, marked
        // and ship by index. With 20 hits, cell 20 is still CellShip (20 % 3 is 2), so a true
        // result shows that remaining ship cells are not consulted.
        TBoard board{};
        // Other codes around the hits do not count.
        for (int i = 0; i < 100; ++i)
            board.cells[i] = i < c.hits ? CellHit : (i % 3 == 0 ? CellMiss : i % 3 == 1 ? CellMarked : CellShip);
        EXPECT_EQ(AllShipsSunk(board), c.expected) << c.hits << " hits\n" << BoardToText(board);
    }
}

} // namespace
} // namespace vorlund
