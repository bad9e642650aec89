// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Fleet placement by rejection sampling and validation by a row-by-row scan of a working copy.
#include "fleet.h"

#include "random.h"

namespace vorlund {
namespace {

bool TryPlaceShip(TBoard& board, int length)
{
    const int column0 = Random(10) + 1;
    const int row0 = Random(10) + 1;
    const int orientation = Random(2);
    bool fits = true;
    // Every candidate cell is tested, even after one has failed.
    for (int i = 0; i < length; ++i) {
        const int column = orientation == 1 ? column0 + i : column0;
        const int row = orientation == 1 ? row0 : row0 + i;
        if (!CanPlaceCell(column, row, board))
            fits = false;
    }
    if (!fits)
        return false;
    for (int i = 0; i < length; ++i)
        board.at(orientation == 1 ? column0 + i : column0, orientation == 1 ? row0 : row0 + i) = CellShip;
    return true;
}

// Working copy of the ship cells, with a one-cell border of water so neighbour reads need no bounds test.
class TShipGrid {
public:
    bool ship(int c, int r) const { return cells_[c][r]; }
    void set(int c, int r) { cells_[c][r] = true; }
    void consume(int c, int r) { cells_[c][r] = false; }

private:
    bool cells_[BoardSize + 2][BoardSize + 2] = {};
};

} // namespace

void AutoPlaceFleet(TBoard& board)
{
    ClearBoard(board);
    for (int length = LongestShip; length >= 1; --length)
        for (int ship = 0; ship < ShipCountOfLength(length); ++ship)
            while (!TryPlaceShip(board, length)) {
            }
}

bool ValidateFleet(const TBoard& board)
{
    TShipGrid grid;
    int shipCells = 0;
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (board.at(c, r) == CellShip) {
                grid.set(c, r);
                ++shipCells;
            }
    if (shipCells != FleetCellCount)
        return false;

    // The border cells (column or row 0 and 11) are always water, which stands in for the
    // "tested only when on the board" conditions of the scan.
    int count[LongestShip + 1] = {};
    for (int r = 1; r <= BoardSize; ++r) {
        for (int c = 1; c <= BoardSize; ++c) {
            if (!grid.ship(c, r))
                continue;
            int length = 1;
            grid.consume(c, r);
            if (grid.ship(c - 1, r + 1) || grid.ship(c + 1, r + 1))
                return false;
            const bool right = grid.ship(c + 1, r);
            const bool down = grid.ship(c, r + 1);
            if (right && down)
                return false;
            if (right || down) {
                const int dx = right ? 1 : 0;
                const int dy = down ? 1 : 0;
                for (int nc = c + dx, nr = r + dy; nc <= BoardSize && nr <= BoardSize && grid.ship(nc, nr);
                     nc += dx, nr += dy) {
                    ++length;
                    grid.consume(nc, nr);
                    if (right) {
                        if (grid.ship(nc, nr + 1) || grid.ship(nc + 1, nr + 1))
                            return false;
                    } else if (grid.ship(nc - 1, nr) || grid.ship(nc + 1, nr) || grid.ship(nc - 1, nr + 1)
                               || grid.ship(nc + 1, nr + 1)) {
                        return false;
                    }
                    if (length > LongestShip)
                        return false;
                }
                ++count[length];
            } else {
                ++count[1];
            }
        }
    }
    for (int length = 1; length <= LongestShip; ++length)
        if (count[length] != ShipCountOfLength(length))
            return false;
    return true;
}

} // namespace vorlund
