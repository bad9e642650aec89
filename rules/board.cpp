// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The four small board operations.
#include "board.h"

#include <algorithm>

namespace vorlund {

void ClearBoard(TBoard& board)
{
    std::fill(std::begin(board.cells), std::end(board.cells), CellEmpty);
}

bool IsFreeCell(int column, int row, const TBoard& board)
{
    return IsOnBoard(column, row) && board.at(column, row) == CellEmpty;
}

bool CanPlaceCell(int column, int row, const TBoard& board)
{
    if (!IsFreeCell(column, row, board))
        return false;
    // Any code other than CellEmpty blocks, not only ships.
    for (const TCellOffset& offset : NeighbourOffsets) {
        const int nc = column + offset.dx;
        const int nr = row + offset.dy;
        if (IsOnBoard(nc, nr) && board.at(nc, nr) != CellEmpty)
            return false;
    }
    return true;
}

int CountCells(const TBoard& board, TCell code)
{
    return static_cast<int>(std::count(std::begin(board.cells), std::end(board.cells), code));
}

bool AllShipsSunk(const TBoard& board)
{
    return CountCells(board, CellHit) == FleetCellCount;
}

} // namespace vorlund
