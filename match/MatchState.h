// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program-wide match state: boards, phase, readiness and turn, mode and names, geometry, last shots.
#pragma once

#include "rules/rules.h"

#include <QString>

#include <optional>
#include <string>

namespace vorlund {

struct TMatchState {
    TBoard FleetBoard1{};
    TBoard ShotBoard1{};
    TBoard FleetBoard2{};
    TBoard ShotBoard2{};

    // Exactly one phase flag is true once start-up has run.
    bool Placing = false;
    bool Fighting = false;
    bool Finished = false;

    bool Ready1 = false;
    bool Ready2 = false;
    bool Player1Turn = false;
    bool VsComputer = false;

    QString PlayerName1;
    QString PlayerName2;
    QString AppDir; // ends with the path separator

    int CellSize = 0;
    int BoardLeft1 = 0;
    int BoardTop1 = 0;
    int BoardLeft2 = 0;
    int BoardTop2 = 0;

    int LastShot1X = 0;
    int LastShot1Y = 0;
    int LastShot2X = 0;
    int LastShot2Y = 0;
};

// The single program-wide instance.
extern TMatchState Match;

inline constexpr int GridLeft = 200;
inline constexpr int GridTop = 60;
inline constexpr int GridGapCells = 2; // the right grid starts 12 cells right of the left grid

// BoardLeft1, BoardTop1, BoardLeft2, BoardTop2 := 200, 60, 200, 60. Every redraw sets them again.
void SetGridCorners(TMatchState& state);

// The values start-up gives the state: phase, mode, names and the grid corners (the rest keeps its zero
// value). The corners are in place from here on, so the hit test never waits for a first redraw.
void SetStartupState(TMatchState& state);

struct TGridCell {
    int column;
    int row;
    bool operator==(const TGridCell&) const = default;
};

// The one pixel-to-cell test shared by placing, shooting and the cursor. The grid's closing line
// (x0 + 10 * cellSize or y0 + 10 * cellSize) lies outside it.
std::optional<TGridCell> GridHitTest(int gridLeft, int gridTop, int cellSize, int x, int y);

// Corners of the grids on a drawing area whose left grid starts at (left, top).
constexpr int RightGridLeft(int left, int cellSize) { return left + (BoardSize + GridGapCells) * cellSize; }

// Returns a description of the first broken invariant of the state, or nothing when all hold.
std::optional<std::string> CheckMatchInvariants(const TMatchState& state);

} // namespace vorlund
