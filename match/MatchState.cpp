// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The match state's single instance, its start-up values, the grid hit test and the invariant check.
#include "MatchState.h"

#include "GameTexts.h"

namespace vorlund {

// Keeps the one match state and answers two kinds of question about it: which cell lies under a
// pixel, and whether its fields agree with each other. Start-up values go in through
// SetStartupState, which also places the grid corners. GridPlaceOf combines those corners with
// CellSize into a TGridPlace, whose CellAt turns pixels into 1-based cells. CheckMatchInvariants
// only reads the state, going from the phase flags to the boards and stopping at the first broken
// rule.
TMatchState Match;

void SetGridCorners(TMatchState& state)
{
    state.BoardLeft1 = GridLeft;
    state.BoardTop1 = GridTop;
    state.BoardLeft2 = GridLeft;
    state.BoardTop2 = GridTop;
}

// Boards, readiness, last shots and CellSize are not touched, so calling this on a used state does
// not clear them. While CellSize is still 0, CellAt finds no cell.
void SetStartupState(TMatchState& state)
{
    state.Placing = false;
    state.Fighting = false;
    state.Finished = true;
    state.VsComputer = true;
    state.PlayerName1 = StartupName1;
    state.PlayerName2 = StartupName2;
    SetGridCorners(state);
}

QRect TGridPlace::Cell(int column, int row) const
{
    return QRect(left + (column - 1) * cellSize, top + (row - 1) * cellSize, cellSize, cellSize);
}

QRect TGridPlace::Cells() const
{
    return QRect(left, top, BoardSize * cellSize, BoardSize * cellSize);
}

std::optional<TGridCell> TGridPlace::CellAt(int x, int y) const
{
    // Also keeps the divisions below from dividing by zero.
    if (cellSize <= 0)
        return std::nullopt;
    // The wider type keeps the subtractions from overflowing for extreme coordinates.
    const long long extent = static_cast<long long>(BoardSize) * cellSize;
    const long long dx = static_cast<long long>(x) - left;
    const long long dy = static_cast<long long>(y) - top;
    // Negative offsets must go before the division, which rounds toward zero: with cells of 30, dx
    // = -5 would give 0 and pass as column 1.
    if (dx < 0 || dy < 0 || dx >= extent || dy >= extent)
        return std::nullopt;
    // With left = 200 and cells of 30, x = 260 gives 60 / 30 + 1 = column 3; x = 499 is still
    // column 10, and x = 500 is off the grid.
    return TGridCell{static_cast<int>(dx / cellSize) + 1, static_cast<int>(dy / cellSize) + 1};
}

TGridPlace GridPlaceOf(const TMatchState& state, int player, TGridSide side)
{
    const int left = player == 1 ? state.BoardLeft1 : state.BoardLeft2;
    const int top = player == 1 ? state.BoardTop1 : state.BoardTop2;
    // With left = 200 and cells of 30, the right grid starts at 200 + 12 * 30 = 560.
    return {side == TGridSide::Left ? left : RightGridLeft(left, state.CellSize), top, state.CellSize};
}

std::optional<TGridCell> GridHitTest(int gridLeft, int gridTop, int cellSize, int x, int y)
{
    return TGridPlace{gridLeft, gridTop, cellSize}.CellAt(x, y);
}

namespace {

bool IsShotRecordCode(TCell cell)
{
    return cell == CellEmpty || cell == CellHit || cell == CellMiss || cell == CellMarked;
}

bool IsFleetCode(TCell cell)
{
    return cell == CellEmpty || cell == CellShip || cell == CellHit || cell == CellMiss || cell == CellMarked;
}

std::optional<std::string> CheckRecordAgainstFleet(const TBoard& record, const TBoard& fleet, const char* recordName,
                                                   const char* fleetName)
{
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            const TCell shot = record.at(c, r);
            const TCell target = fleet.at(c, r);
            auto where = [c, r] { return " at (" + std::to_string(c) + ", " + std::to_string(r) + ")"; };
            if (!IsShotRecordCode(shot))
                return std::string(recordName) + " holds a code a shot record cannot hold" + where();
            if (!IsFleetCode(target))
                return std::string(fleetName) + " holds a code a fleet board cannot hold" + where();
            // Together with the next test this makes hits and misses match both ways. An empty or
            // marked record cell passes over any fleet cell that was not shot.
            if ((shot == CellHit || shot == CellMiss) && shot != target)
                return std::string(recordName) + " and " + fleetName + " disagree" + where();
            if ((target == CellHit || target == CellMiss) && shot != target)
                return std::string(fleetName) + " was shot" + where() + " but " + recordName + " does not show it";
        }
    return std::nullopt;
}

bool IsLastShotPair(int x, int y)
{
    return (x == 0 && y == 0) || IsOnBoard(x, y);
}

} // namespace

std::optional<std::string> CheckMatchInvariants(const TMatchState& state)
{
    // The start-up state sums to 1; a default-constructed one sums to 0 and is reported.
    const int phases = int(state.Placing) + int(state.Fighting) + int(state.Finished);
    if (phases != 1)
        return "exactly one of Placing, Fighting, Finished must be true";
    if (state.Fighting && !(state.Ready1 && state.Ready2))
        return "Fighting without both fleets confirmed";
    if (state.Placing && state.Ready1 && state.Ready2)
        return "Placing with both fleets confirmed";
    if (state.Placing && state.VsComputer && (state.Ready1 || state.Ready2))
        return "Placing against the computer with a fleet confirmed";
    if (!IsLastShotPair(state.LastShot1X, state.LastShot1Y))
        return "LastShot1 is neither (0, 0) nor a cell";
    if (!IsLastShotPair(state.LastShot2X, state.LastShot2Y))
        return "LastShot2 is neither (0, 0) nor a cell";
    for (const TBoard* board : {&state.FleetBoard1, &state.ShotBoard1, &state.FleetBoard2, &state.ShotBoard2})
        if (CountCells(*board, CellVisited) != 0)
            return "a board holds CellVisited";
    // Against the computer, marks on FleetBoard1 are allowed, which is why IsFleetCode accepts
    // CellMarked.
    if (!state.VsComputer && CountCells(state.FleetBoard1, CellMarked) != 0)
        return "FleetBoard1 holds CellMarked in a two-player match";
    if (CountCells(state.FleetBoard2, CellMarked) != 0)
        return "FleetBoard2 holds CellMarked";
    // Each record is paired with the opponent's fleet, the board its shots land on.
    if (auto broken = CheckRecordAgainstFleet(state.ShotBoard1, state.FleetBoard2, "ShotBoard1", "FleetBoard2"))
        return broken;
    if (auto broken = CheckRecordAgainstFleet(state.ShotBoard2, state.FleetBoard1, "ShotBoard2", "FleetBoard1"))
        return broken;
    return std::nullopt;
}

} // namespace vorlund
