// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// ValidateFleet compared with a second checker built another way, on many thousands of boards.
#include "BoardText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace vorlund {
namespace {

using testing::BoardToText;

// Groups ship cells that touch by a side or a corner. A valid fleet is exactly: every group a straight,
// unbroken line of 1 to 4 cells, and 5 - L groups of each length L. Touching ships end up in one group,
// which then is either bent or too long or spoils the counts.
bool ReferenceFleetCheck(const TBoard& board)
{
    bool seen[BoardSize + 1][BoardSize + 1] = {};
    int shipsOfLength[LongestShip + 1] = {};
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            if (board.at(c, r) != CellShip || seen[c][r])
                continue;
            std::pair<int, int> group[100];
            int size = 0;
            group[size++] = {c, r};
            seen[c][r] = true;
            for (int i = 0; i < size; ++i)
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr) {
                        const int nc = group[i].first + dc;
                        const int nr = group[i].second + dr;
                        if (IsOnBoard(nc, nr) && board.at(nc, nr) == CellShip && !seen[nc][nr]) {
                            seen[nc][nr] = true;
                            group[size++] = {nc, nr};
                        }
                    }
            int minC = BoardSize, maxC = 1, minR = BoardSize, maxR = 1;
            for (int i = 0; i < size; ++i) {
                const auto [gc, gr] = group[i];
                minC = std::min(minC, gc);
                maxC = std::max(maxC, gc);
                minR = std::min(minR, gr);
                maxR = std::max(maxR, gr);
            }
            // Straight and unbroken: one row or one column, and the bounding box holds nothing else.
            const bool straight = minC == maxC || minR == maxR;
            const int span = (maxC - minC + 1) * (maxR - minR + 1);
            if (!straight || span != size || size > LongestShip)
                return false;
            ++shipsOfLength[size];
        }
    for (int length = 1; length <= LongestShip; ++length)
        if (shipsOfLength[length] != 5 - length)
            return false;
    return true;
}

struct Tally {
    long boards = 0;
    long valid = 0;
    long disagreements = 0;
};

void Compare(const TBoard& board, const char* origin, Tally& tally)
{
    const bool expected = ReferenceFleetCheck(board);
    const bool actual = ValidateFleet(board);
    ++tally.boards;
    tally.valid += expected;
    if (expected != actual) {
        ++tally.disagreements;
        ADD_FAILURE() << origin << ": ValidateFleet says " << actual << ", the reference check says " << expected
                      << "\n"
                      << BoardToText(board);
    }
}

int RandomCellWith(const TBoard& board, TCell code, std::mt19937& rng)
{
    int cells[100];
    int count = 0;
    for (int i = 0; i < 100; ++i)
        if (board.cells[i] == code)
            cells[count++] = i;
    return cells[std::uniform_int_distribution<int>(0, count - 1)(rng)];
}

// A water cell beside a ship (by a side or a corner), where an added cell breaks the most rules.
int RandomWaterNearShips(const TBoard& board, std::mt19937& rng)
{
    int cells[100];
    int count = 0;
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            if (board.at(c, r) != CellEmpty)
                continue;
            bool near = false;
            for (const TCellOffset& o : NeighbourOffsets)
                near = near || (IsOnBoard(c + o.dx, r + o.dy) && board.at(c + o.dx, r + o.dy) == CellShip);
            if (near)
                cells[count++] = TBoard::IndexOf(c, r);
        }
    if (count == 0)
        return RandomCellWith(board, CellEmpty, rng);
    return cells[std::uniform_int_distribution<int>(0, count - 1)(rng)];
}

// Every placed fleet, and each fleet after a cell is added, removed or moved, after a cell is moved
// next to a ship, and after water noise of other codes.
TEST(ValidateFleetDifferential, AgreesOnPlacedAndMutatedFleets)
{
    std::mt19937 rng(77);
    Tally tally;
    long validMutations = 0;
    int placedButInvalid = 0;
    for (int fleetIndex = 0; fleetIndex < 4000 && tally.disagreements < 5; ++fleetIndex) {
        SeedRandom(500000 + fleetIndex);
        TBoard fleet;
        AutoPlaceFleet(fleet);
        Compare(fleet, "placed fleet", tally);
        // Every fleet the random placement makes is one both checkers accept.
        if (!ValidateFleet(fleet) || !ReferenceFleetCheck(fleet)) {
            if (placedButInvalid++ == 0)
                ADD_FAILURE() << "placed fleet " << fleetIndex << " is not valid:\n" << BoardToText(fleet);
        }

        TBoard added = fleet;
        added.cells[RandomCellWith(added, CellEmpty, rng)] = CellShip;
        Compare(added, "a cell added", tally);

        TBoard removed = fleet;
        removed.cells[RandomCellWith(removed, CellShip, rng)] = CellEmpty;
        Compare(removed, "a cell removed", tally);

        TBoard moved = fleet;
        moved.cells[RandomCellWith(moved, CellShip, rng)] = CellEmpty;
        moved.cells[RandomCellWith(moved, CellEmpty, rng)] = CellShip;
        Compare(moved, "a cell moved", tally);
        validMutations += ReferenceFleetCheck(moved);

        TBoard movedNear = fleet;
        movedNear.cells[RandomCellWith(movedNear, CellShip, rng)] = CellEmpty;
        movedNear.cells[RandomWaterNearShips(movedNear, rng)] = CellShip;
        Compare(movedNear, "a cell moved next to a ship", tally);
        validMutations += ReferenceFleetCheck(movedNear);

        TBoard twice = movedNear;
        twice.cells[RandomCellWith(twice, CellShip, rng)] = CellEmpty;
        twice.cells[RandomWaterNearShips(twice, rng)] = CellShip;
        Compare(twice, "two cells moved next to ships", tally);

        TBoard noisy = fleet;
        for (int i = 0; i < 10; ++i) {
            const TCell codes[] = {CellMiss, CellMarked, CellHit};
            noisy.cells[RandomCellWith(noisy, CellEmpty, rng)] = codes[i % 3];
        }
        Compare(noisy, "placed fleet with misses, marks and hits on the water", tally);
    }
    EXPECT_EQ(tally.disagreements, 0);
    EXPECT_EQ(placedButInvalid, 0);
    // The comparison means something only if both answers occur often.
    EXPECT_GT(tally.valid, 4000 + 200);
    EXPECT_GT(tally.boards - tally.valid, 10000);
    EXPECT_GT(validMutations, 100);
}

// Ten ships of the right lengths dropped at random with no spacing rule: they touch, cross and line
// up in every way, which the placed fleets never do.
TEST(ValidateFleetDifferential, AgreesOnShipsDroppedWithoutSpacing)
{
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> coordinate(1, BoardSize);
    std::uniform_int_distribution<int> coin(0, 1);
    Tally tally;
    for (int boardIndex = 0; boardIndex < 20000 && tally.disagreements < 5; ++boardIndex) {
        TBoard board{};
        // Each ship is kept off the others' cells (so the board has 20 ship cells) but may touch them;
        // every tenth board keeps the ships one cell apart in rows but not in columns.
        for (int length = LongestShip; length >= 1; --length)
            for (int ship = 0; ship < 5 - length; ++ship)
                for (;;) {
                    const int c0 = coordinate(rng);
                    const int r0 = coordinate(rng);
                    const bool alongRow = coin(rng) == 1;
                    bool fits = true;
                    for (int i = 0; i < length && fits; ++i) {
                        const int c = alongRow ? c0 + i : c0;
                        const int r = alongRow ? r0 : r0 + i;
                        fits = IsOnBoard(c, r) && board.at(c, r) == CellEmpty;
                        if (fits && boardIndex % 10 == 0)
                            fits = (!IsOnBoard(c, r - 1) || board.at(c, r - 1) == CellEmpty)
                                   && (!IsOnBoard(c, r + 1) || board.at(c, r + 1) == CellEmpty);
                    }
                    if (!fits)
                        continue;
                    for (int i = 0; i < length; ++i)
                        board.at(alongRow ? c0 + i : c0, alongRow ? r0 : r0 + i) = CellShip;
                    break;
                }
        Compare(board, "ships dropped without spacing", tally);
    }
    EXPECT_EQ(tally.disagreements, 0);
    EXPECT_GT(tally.valid, 0);
}

} // namespace
} // namespace vorlund
