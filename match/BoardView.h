// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What each grid shows of the match state: the board behind each of the four grids, and what the owner of a
// drawing area may know of one of its cells. The drawing and the screen reader both ask here.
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

// One cell as the owner of a drawing area sees it.
enum class TCellView { Water, Ship, Hit, Sunk, Miss, Marked };

// What the owner of player's drawing area may know of a cell (column, row 1..10) of one of its grids, as the
// drawing shows it: the board the grid shows, the sunk test on the grid's fleet, and on the right grid the ships
// revealed once the match is over.
TCellView CellViewOf(const TMatchState& state, int player, TGridSide side, int column, int row);

} // namespace vorlund
