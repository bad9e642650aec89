// The computer's targeting engine: its fleet, its search, find-direction and follow modes.
#pragma once

#include "rules/rules.h"

#include <array>

namespace vorlund {

enum TAiMode : int { AiSearch = 1, AiFindDirection = 2, AiFollow = 3 };

struct TComputerState {
    TBoard* AiFleet = nullptr; // the fleet the computer fires at (player 1's)
    TBoard* AiView = nullptr;  // the computer's shot record
    // Where each fired cell is recorded for the display (the match's LastShot2X / LastShot2Y).
    int* LastShotX = nullptr;
    int* LastShotY = nullptr;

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

// Binds the engine to the boards, places the computer's fleet and resets the engine for a match.
void ComputerPrepare(TComputerState& ai, TBoard& fleetToShoot, TBoard& shotRecord, TBoard& ownFleet,
                     int& lastShotX, int& lastShotY);

int LargestShipLeft(const TComputerState& ai);

TShotResult ComputerSearchShot(TComputerState& ai, int& column, int& row);
TShotResult ComputerDirectionShot(TComputerState& ai, int& column, int& row);
TShotResult ComputerFollowShot(TComputerState& ai, int& column, int& row);

// Fires one shot with the routine of the current mode.
TShotResult ComputerShot(TComputerState& ai, int& column, int& row);

} // namespace vorlund
