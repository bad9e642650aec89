// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The computer's targeting engine: its fleet, its search, find-direction and follow modes.
#pragma once

#include "rules/rules.h"

#include <array>

namespace vorlund {

enum TAiMode : int { AiSearch = 1, AiFindDirection = 2, AiFollow = 3 };

// What the computer's shots act on, passed to every shot: the fleet it fires at (player 1's), its own shot
// record, and where each fired cell is recorded for the display (the match's LastShot2X / LastShot2Y).
struct TComputerBoards {
    TBoard& AiFleet;
    TBoard& AiView;
    int& LastShotX;
    int& LastShotY;
};

struct TComputerState {
    std::array<int, 5> ShipsLeft{}; // indexed by length 1..4; element 0 unused
    int AiMode = 0;
    int HitCount = 0;
    int DirX = 0;
    int DirY = 0;
    int FirstHitX = 0;
    int FirstHitY = 0;

    // How often the follow-mode guard found no free end (never, while the invariants hold).
    int GuardFirings = 0;
};

// The single program-wide instance.
extern TComputerState Computer;

// Places the computer's fleet, clears its shot record and resets the engine for a match.
void ComputerPrepare(TComputerState& ai, TBoard& shotRecord, TBoard& ownFleet);

int LargestShipLeft(const TComputerState& ai);

TShotResult ComputerSearchShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row);
TShotResult ComputerDirectionShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row);
TShotResult ComputerFollowShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row);

// Fires one shot with the routine of the current mode.
TShotResult ComputerShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row);

} // namespace vorlund
