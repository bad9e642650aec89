// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The shown boards and the view of a single cell.
#include "BoardView.h"

namespace vorlund {

TShownBoards ShownBoardsOf(const TMatchState& state)
{
    TShownBoards shown{&state.FleetBoard1, &state.ShotBoard1, &state.FleetBoard2, &state.ShotBoard2};
    if (state.VsComputer)
        return shown;
    if (state.Placing) {
        if (state.Ready1)
            shown.LeftU1 = &state.ShotBoard2;
        if (state.Ready2)
            shown.LeftU2 = &state.ShotBoard1;
    } else if (!state.Finished) {
        shown = {&state.ShotBoard2, &state.ShotBoard1, &state.ShotBoard1, &state.ShotBoard2};
    }
    return shown;
}

namespace {

// The fleet a grid's sunk test reads and, on a right grid, the fleet revealed at the end of a match.
const TBoard& FleetBehind(const TMatchState& state, int player, TGridSide side)
{
    const bool ownFleet = side == TGridSide::Left;
    return (player == 1) == ownFleet ? state.FleetBoard1 : state.FleetBoard2;
}

const TBoard& ShownBoard(const TMatchState& state, int player, TGridSide side)
{
    const TShownBoards shown = ShownBoardsOf(state);
    if (player == 1)
        return side == TGridSide::Left ? *shown.LeftU1 : *shown.RightU1;
    return side == TGridSide::Left ? *shown.LeftU2 : *shown.RightU2;
}

} // namespace

TCellView CellViewOf(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    const TCell shown = ShownBoard(state, player, side).at(column, row);
    const TBoard& fleet = FleetBehind(state, player, side);
    switch (shown) {
    case CellShip:
        return TCellView::Ship;
    case CellHit: {
        TBoard walked = fleet; // the sunk test marks the board it walks
        return IsShipSunk(column, row, walked) ? TCellView::Sunk : TCellView::Hit;
    }
    case CellMiss:
        return TCellView::Miss;
    case CellMarked:
        return TCellView::Marked;
    default:
        break;
    }
    if (side == TGridSide::Right && state.Finished && fleet.at(column, row) == CellShip)
        return TCellView::Ship;
    return TCellView::Water;
}

} // namespace vorlund
