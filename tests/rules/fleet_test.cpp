// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Fleet validation against each way a fleet can break the rules, and random placement.
#include "BoardText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vorlund {
namespace {

using testing::BoardFromRows;
using testing::BoardToText;

// One ship of 4, two of 3, three of 2, four of 1, none touching.
const TBoard ValidFleet = BoardFromRows({
    "####-###-#",
    "----------",
    "##-##-##--",
    "----------",
    "###------#",
    "----------",
    "----------",
    "----------",
    "#-#-------",
    "----------",
});

// Runs ValidateFleet over a table of drawn boards. Each entry is checked three ways: the verdict
// matches, the board is unchanged afterwards, and the drawing holds the number of ship cells its
// name implies.
TEST(ValidateFleet, NamedBoards)
{
    // Apart from the count cases and the empty board, the rejected boards hold 20 ship cells, so a
    // checker that merely counted cells would accept them and fail here. Shape, contact or the mix
    // of lengths must rule them out: two one-cell ships joined into one give lengths 4, 3, 3, 2,
    // 2, 2, 2, 1, 1, which is still 20 cells.
    const struct {
        const char* name;
        TBoard board;
        bool valid;
    } cases[] = {
        {"the reference fleet", ValidFleet, true},
        {"ships along every edge and in every corner",
         BoardFromRows({"#-###-####", "----------", "#--------#", "#--------#", "---------#", "#---------",
                        "#---------", "----------", "---------#", "#-#-#----#"}),
         true},
        {"vertical ships only apart from the one-cell ones",
         BoardFromRows({"#-#-#-#-#-", "#-#-#-#-#-", "#-#-#-----", "#---------", "----------", "#-#-#-#-#-",
                        "--------#-", "----------", "----------", "----------"}),
         true},
        {"empty board", TBoard{}, false},
        {"19 cells: a one-cell ship missing",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "###-------", "----------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
        {"21 cells: one one-cell ship too many",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "###------#", "----------",
                        "----------", "----------", "#-#--#----", "----------"}),
         false},
        {"one-cell ship touching a ship's end by a corner",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "###------#", "---#------",
                        "----------", "----------", "#---------", "----------"}),
         false},
        {"one-cell ship touching a ship's side",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "###------#", "-#--------",
                        "----------", "----------", "#---------", "----------"}),
         false},
        {"one-cell ship touching a ship's end in line",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "####-----#", "----------",
                        "----------", "----------", "#---------", "----------"}),
         false},
        {"L-shaped group of three cells",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "##-------#", "-#--------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
        {"L-shaped group opening to the left",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "-##------#", "-#--------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
        {"L-shaped group going down then right",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "#--------#", "##--------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
        {"run of five instead of the four-cell and a one-cell ship",
         BoardFromRows({"-----###-#", "----------", "##-##-##--", "----------", "###------#", "----------",
                        "#####-----", "----------", "#---------", "----------"}),
         false},
        {"vertical run of five",
         BoardFromRows({"-----###-#", "----------", "##-##-##-#", "---------#", "###------#", "---------#",
                        "---------#", "----------", "#-#-------", "----------"}),
         false},
        {"two two-cell ships end to end in a row",
         BoardFromRows({"####-###-#", "----------", "####---##-", "----------", "###------#", "----------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
        {"two one-cell ships joined into a fourth two-cell ship",
         BoardFromRows({"####-###-#", "----------", "##-##-##--", "----------", "###------#", "----------",
                        "----------", "----------", "-----##---", "----------"}),
         false},
        {"square block of four cells",
         BoardFromRows({"-----###-#", "----------", "##-##-##--", "----------", "###------#", "----------",
                        "----------", "----------", "#-#-##----", "----##----"}),
         false},
        {"19 cells: a hit ship cell is no ship cell",
         BoardFromRows({"####-###-X", "----------", "##-##-##--", "----------", "###------#", "----------",
                        "----------", "----------", "#-#-------", "----------"}),
         false},
    };
    for (const auto& c : cases) {
        const TBoard before = c.board;
        EXPECT_EQ(ValidateFleet(c.board), c.valid) << c.name << "\n" << BoardToText(c.board);
        EXPECT_EQ(c.board, before);
        // Guards the table itself: only the cases about the cell count may have other than 20 ship cells.
        const bool aboutTheCount = c.board == TBoard{} || std::string(c.name).find(" cells:") != std::string::npos;
        // Works in both directions. A board with seven ship cells in row 1, then 6, 4 and 2, has
        // 19, so the left side is false and the name must contain " cells:". A new case with a
        // deliberate wrong count needs that exact text, with the space and the colon; the empty
        // board is recognised by its content instead.
        EXPECT_EQ(CountCells(c.board, CellShip) == FleetCellCount, !aboutTheCount) << "board drawn wrongly: " << c.name;
    }
}

// Only ship cells count: any other code on any water cell leaves a valid fleet valid.
TEST(ValidateFleet, OtherCodesOnTheWaterAreIgnored)
{
    // Three codes on each of the 80 water cells make 240 boards.
    for (const TCell code : {CellMiss, CellMarked, CellHit})
        for (int i = 0; i < 100; ++i) {
            // Overwriting a ship cell would leave 19 of them, and the fleet would rightly be
            // rejected.
            if (ValidFleet.cells[i] != CellEmpty)
                continue;
            // A fresh copy each time, so one foreign code is on the board at once and a failure
            // points at a single cell.
            TBoard board = ValidFleet;
            board.cells[i] = code;
            EXPECT_TRUE(ValidateFleet(board)) << "code '" << char(code) << "' at byte " << i;
        }
}

TEST(AutoPlaceFleet, ReplacesWhateverTheBoardHeld)
{
    // The 16 old ship cells include a full row of ten, which no valid fleet can contain, so
    // placement has to clear the board rather than add to it.
    TBoard board = BoardFromRows({"##########", "X*.x------", "#---------", "#---------", "#---------", "#-------##",
                                  "----------", "----*-----", "--------..", "XXXX------"});
    SeedRandom(7);
    AutoPlaceFleet(board);
    EXPECT_EQ(CountCells(board, CellShip), 20) << BoardToText(board);
    // With 20 ship cells, 80 empty ones fill all 100 cells, which proves that no old hit, miss or
    // mark survived.
    EXPECT_EQ(CountCells(board, CellEmpty), 80) << BoardToText(board);
    EXPECT_TRUE(ValidateFleet(board)) << BoardToText(board);
}

// Placement draws from the shared generator behind Random, so the same seed must give the same
// fleet and leave the generator at the same point.
TEST(AutoPlaceFleet, IsReproducibleUnderASeed)
{
    std::set<std::string> distinct;
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 123456789u}) {
        SeedRandom(seed);
        TBoard first;
        AutoPlaceFleet(first);
        // The draw after placement acts as a fingerprint of the generator's position: a second run
        // that took one draw more or fewer would almost surely give another value here.
        const int nextDraw = Random(1000000);
        // The first placement and the extra draw have moved the generator on, so it must be set
        // back before the second run.
        SeedRandom(seed);
        TBoard second;
        AutoPlaceFleet(second);
        EXPECT_EQ(BoardToText(first), BoardToText(second)) << "seed " << seed;
        EXPECT_EQ(Random(1000000), nextDraw) << "the same number of draws is taken";
        distinct.insert(BoardToText(first));
    }
    // The set drops duplicates. A generator that ignored its seed and restarted identically would
    // pass the comparisons above but leave one entry here instead of five.
    EXPECT_EQ(distinct.size(), 5u);
}

// Each attempt draws column, then row, then orientation (1 along the row, 0 down the column), and a
// failed attempt draws all three again. Replaying the draws by hand predicts where the four-cell ship lands.
TEST(AutoPlaceFleet, DrawsColumnRowOrientationPerAttempt)
{
    // Counted over all seeds to show at the end that both orientations and the retry path were
    // really exercised.
    int alongRow = 0;
    int downColumn = 0;
    int retried = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SeedRandom(seed);
        int column0 = 0, row0 = 0, orientation = 0, attempts = 0;
        // The four-cell ship is placed first, on an empty board, so the edge is the sole reason
        // for a retry. It covers its start and three more cells: from 7 it ends at 10, from 8 it
        // would end at 11. Only the coordinate along the ship is limited, so column 9, row 2 going
        // down is accepted.
        do {
            column0 = Random(10) + 1;
            row0 = Random(10) + 1;
            orientation = Random(2);
            ++attempts;
        } while (orientation == 1 ? column0 > 7 : row0 > 7);
        // Adds one per seed that needed a retry, however many attempts it took.
        retried += attempts > 1;
        (orientation == 1 ? alongRow : downColumn)++;

        // Rewinds to the draws just replayed, so that placement starts from the same ones.
        SeedRandom(seed);
        TBoard board;
        AutoPlaceFleet(board);
        for (int i = 0; i < 4; ++i) {
            const int column = orientation == 1 ? column0 + i : column0;
            const int row = orientation == 1 ? row0 : row0 + i;
            ASSERT_EQ(board.at(column, row), CellShip) << "seed " << seed << ", cell " << i << "\n"
                                                       << BoardToText(board);
        }
        // The four cells are the whole ship: the cells just beyond both ends are water.
        const int beforeColumn = orientation == 1 ? column0 - 1 : column0;
        const int beforeRow = orientation == 1 ? row0 : row0 - 1;
        // A ship starting at column 3 covers 3 to 6, so the first cell past it is 3 + 4 = 7.
        const int afterColumn = orientation == 1 ? column0 + 4 : column0;
        const int afterRow = orientation == 1 ? row0 : row0 + 4;
        // A ship starting at 1 has no cell before it, and one starting at 7 would have its next
        // cell at 11, so each end is tested for being on the board before it is read.
        if (IsOnBoard(beforeColumn, beforeRow)) {
            ASSERT_EQ(board.at(beforeColumn, beforeRow), CellEmpty) << "seed " << seed;
        }
        if (IsOnBoard(afterColumn, afterRow)) {
            ASSERT_EQ(board.at(afterColumn, afterRow), CellEmpty) << "seed " << seed;
        }
    }
    // Both orientations are equally likely to fit, so about 150 of the 300 seeds should fall to
    // each; the bound leaves wide room for chance.
    EXPECT_GT(alongRow, 50);
    EXPECT_GT(downColumn, 50);
    // Three starts in ten run off the edge, so about 90 seeds should retry. Without any, the rule
    // that all three values are drawn again would go untested.
    EXPECT_GT(retried, 10);
}

} // namespace
} // namespace vorlund
