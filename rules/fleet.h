// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Random fleet placement and the check of a hand-placed fleet.
#pragma once

#include "board.h"

namespace vorlund {

// Ships of length L number 5 - L: one of 4, two of 3, three of 2, four of 1.
constexpr int ShipCountOfLength(int length)
{
    return 5 - length;
}
inline constexpr int LongestShip = 4;

// Clears the board and places a complete valid fleet, longest ships first.
void AutoPlaceFleet(TBoard& board);

// True when the board's CellShip cells form a valid fleet; every other code counts as water.
bool ValidateFleet(const TBoard& board);

} // namespace vorlund
