// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Shot resolution with the two flood walks (four neighbours for the sunk test, eight for marking).
#include "shots.h"

namespace vorlund {
namespace {

struct TSideStep {
    int dx;
    int dy;
};
// The sunk test walks left, right, above, below.
constexpr TSideStep SunkWalkOrder[4] = {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}};

// The walks turn only CellHit into CellVisited, so turning each one back restores the hits
// exactly.
void RestoreVisited(TBoard& board)
{
    for (TCell& cell : board.cells)
        if (cell == CellVisited)
            cell = CellHit;
}

// True when the hits joined by their sides to (c, r) touch no CellShip; a start that is not
// CellHit gives false.
bool SunkWalk(int c, int r, TBoard& board)
{
    if (!IsOnBoard(c, r))
        return false;
    bool ok = board.at(c, r) == CellHit;
    if (ok)
        board.at(c, r) = CellVisited;
    // All four sides are tested for an unhit ship cell before any step onward, so a ship still
    // afloat ends the walk early.
    for (const TSideStep& step : SunkWalkOrder) {
        if (!ok)
            break;
        const int nc = c + step.dx;
        const int nr = r + step.dy;
        if (IsOnBoard(nc, nr) && board.at(nc, nr) == CellShip)
            ok = false;
    }
    for (const TSideStep& step : SunkWalkOrder) {
        if (!ok)
            break;
        const int nc = c + step.dx;
        const int nr = r + step.dy;
        // A visited cell no longer equals CellHit, so the walk cannot turn back and must end.
        if (IsOnBoard(nc, nr) && board.at(nc, nr) == CellHit)
            ok = SunkWalk(nc, nr, board);
    }
    return ok;
}

// Spreads over joined hits and turns the CellEmpty cells around them into CellMarked; recorded
// misses keep their code.
void MarkWalk(int c, int r, TBoard& board)
{
    if (!IsOnBoard(c, r) || board.at(c, r) != CellHit)
        return;
    board.at(c, r) = CellVisited;
    for (const TCellOffset& offset : NeighbourOffsets) {
        const int nc = c + offset.dx;
        const int nr = r + offset.dy;
        if (!IsOnBoard(nc, nr))
            continue;
        TCell& neighbour = board.at(nc, nr);
        if (neighbour == CellEmpty)
            neighbour = CellMarked;
        else if (neighbour == CellHit)
            MarkWalk(nc, nr, board);
    }
}

} // namespace

bool IsShipSunk(int column, int row, TBoard& fleet)
{
    // A false result also leaves visited cells behind, so the restore runs before either answer is
    // returned.
    const bool sunk = SunkWalk(column, row, fleet);
    RestoreVisited(fleet);
    return sunk;
}

void MarkAroundSunkShip(int column, int row, TBoard& board)
{
    MarkWalk(column, row, board);
    RestoreVisited(board);
}

TShotResult FireShot(int column, int row, TBoard& shotRecord, TBoard& fleet)
{
    if (!IsOnBoard(column, row))
        return srMiss;
    // The decision rests on the fleet alone; a cell already decided is a miss that writes nothing.
    switch (fleet.at(column, row)) {
    case CellEmpty:
        shotRecord.at(column, row) = CellMiss;
        fleet.at(column, row) = CellMiss;
        return srMiss;
    case CellShip:
        shotRecord.at(column, row) = CellHit;
        // Written before the sunk test, which can only start from a hit.
        fleet.at(column, row) = CellHit;
        if (IsShipSunk(column, row, fleet)) {
            // Only the record is marked. The water in fleet stays CellEmpty, so a later shot at a
            // marked cell still becomes CellMiss in both boards. For a ship on (3, 4) and (4, 4),
            // the second hit marks up to ten cells.
            MarkAroundSunkShip(column, row, shotRecord);
            return srSunk;
        }
        return srHit;
    default:
        return srMiss;
    }
}

} // namespace vorlund
