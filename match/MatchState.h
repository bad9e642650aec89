// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program-wide match state: boards, phase, readiness and turn, mode and names, geometry, last shots.
#pragma once

#include "rules/rules.h"

#include <QRect>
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

// The two grids of a drawing area: the owner's fleet ("МОЙ ФЛОТ") at the left, the opponent's ("ФЛОТ
// ПРОТИВНИКА") at the right.
enum class TGridSide { Left, Right };

// Where one grid lies on a drawing area, in the area's pixels: its top-left corner and its cell size. The painter,
// the hit test of placing, shooting and the cursor, the keyboard cursor and the accessible cells all take a cell's
// rectangle from here.
struct TGridPlace {
    int left;
    int top;
    int cellSize;

    // The cell in column c and row r (1..10): x from left + (c - 1) * cellSize to left + c * cellSize - 1, and y
    // likewise from top.
    QRect Cell(int column, int row) const;
    // All 10 x 10 cells; the grid's closing line (left + 10 * cellSize, top + 10 * cellSize) lies outside.
    QRect Cells() const;
    // The cell under a pixel, or nothing off the grid, on its closing line or with a cell size that is not positive.
    std::optional<TGridCell> CellAt(int x, int y) const;
};

// A grid of player 1's or player 2's drawing area, at the corner variables of the state (the right grid two cells
// to the right of the left one).
TGridPlace GridPlaceOf(const TMatchState& state, int player, TGridSide side);

// The pixel-to-cell test of the grid whose top-left corner is (gridLeft, gridTop).
std::optional<TGridCell> GridHitTest(int gridLeft, int gridTop, int cellSize, int x, int y);

// Corners of the grids on a drawing area whose left grid starts at (left, top).
constexpr int RightGridLeft(int left, int cellSize)
{
    return left + (BoardSize + GridGapCells) * cellSize;
}

// Returns a description of the first broken invariant of the state, or nothing when all hold.
std::optional<std::string> CheckMatchInvariants(const TMatchState& state);

} // namespace vorlund
