// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What each grid shows of the match state: the board behind each of the four grids, and what the owner of a
// drawing area may know of each of its cells. The painter draws a cell and the screen reader words it from here.
#pragma once

#include "MatchState.h"

namespace vorlund {

// The board each of the four grids shows. The pointers point into the state they were derived from.
struct TShownBoards {
    const TBoard* LeftU1;  // ImageU1, "МОЙ ФЛОТ"
    const TBoard* RightU1; // ImageU1, "ФЛОТ ПРОТИВНИКА"
    const TBoard* LeftU2;  // ImageU2, "МОЙ ФЛОТ"
    const TBoard* RightU2; // ImageU2, "ФЛОТ ПРОТИВНИКА"
};

// Which board each grid shows. In a two-player match a confirmed fleet is hidden while the other
// player places, and during the battle no grid shows an unhit ship.
TShownBoards ShownBoardsOf(const TMatchState& state);

// One cell as the owner of a drawing area sees it. Revealed is an unhit ship of the opponent's on the right grid
// once the match is over: the picture draws it in the opponent's colour, and the reader names it a ship.
enum class TCellView { Water, Ship, Hit, Sunk, Miss, Marked, Revealed };

// One grid of a drawing area as its owner sees it: the board the grid shows, the sunk test on the grid's fleet,
// and on the right grid the ships revealed once the match is over. Made once per grid and asked per cell; it refers
// to the state, which must outlive it unchanged.
class TGridView {
public:
    TGridView(const TMatchState& state, int player, TGridSide side);

    // Column and row 1..10.
    TCellView At(int column, int row) const;

private:
    const TBoard* shown_;
    // The opponent's fleet on a right grid once the match is over; null otherwise.
    const TBoard* revealed_;
    // A copy of the grid's fleet: the sunk test marks the board it walks (and restores it).
    mutable TBoard sunkTest_;
};

// The view of a single cell, for a caller that asks about one cell only.
TCellView CellViewOf(const TMatchState& state, int player, TGridSide side, int column, int row);

} // namespace vorlund
