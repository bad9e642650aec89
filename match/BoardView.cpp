// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The shown boards and the view of a grid's cells.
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

// The fleet a grid depicts: the owner's on the left, the opponent's on the right. The sunk test reads it whatever
// board the grid shows, and a right grid reveals its unhit ships at the end.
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

TGridView::TGridView(const TMatchState& state, int player, TGridSide side)
    : shown_(&ShownBoard(state, player, side)),
      revealed_(side == TGridSide::Right && state.Finished ? &FleetBehind(state, player, side) : nullptr),
      sunkTest_(FleetBehind(state, player, side))
{
}

TCellView TGridView::At(int column, int row) const
{
    switch (shown_->at(column, row)) {
    case CellShip:
        return TCellView::Ship;
    case CellHit:
        return IsShipSunk(column, row, sunkTest_) ? TCellView::Sunk : TCellView::Hit;
    case CellMiss:
        return TCellView::Miss;
    case CellMarked:
        return TCellView::Marked;
    default:
        break;
    }
    if (revealed_ != nullptr && revealed_->at(column, row) == CellShip)
        return TCellView::Revealed;
    return TCellView::Water;
}

TCellView CellViewOf(const TMatchState& state, int player, TGridSide side, int column, int row)
{
    return TGridView(state, player, side).At(column, row);
}

} // namespace vorlund
