// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Resolution of one shot, the sunk test and the marking of water around a sunk ship.
#pragma once

#include "board.h"

#include <cstdint>

namespace vorlund {

enum TShotResult : std::uint8_t { srMiss = 0, srHit = 1, srSunk = 2 };

TShotResult FireShot(int column, int row, TBoard& shotRecord, TBoard& fleet);

// The board is used as its own visited set and is restored before returning.
bool IsShipSunk(int column, int row, TBoard& fleet);
void MarkAroundSunkShip(int column, int row, TBoard& board);

} // namespace vorlund
