// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The targeting engine. It decides only from its own shot record and the results of its shots.
#include "Targeting.h"

#include <utility>

namespace vorlund {

TComputerState Computer;

void ComputerPrepare(TComputerState& ai, TBoard& shotRecord, TBoard& ownFleet)
{
    AutoPlaceFleet(ownFleet);
    ClearBoard(shotRecord);
    ai.AiMode = AiSearch;
    for (int length = 1; length <= LongestShip; ++length)
        ai.ShipsLeft[length] = ShipCountOfLength(length);
    // HitCount, the direction and the first hit keep their values: search mode sets them first.
}

int LargestShipLeft(const TComputerState& ai)
{
    for (int length = LongestShip; length >= 1; --length)
        if (ai.ShipsLeft[length] > 0)
            return length;
    return 0;
}

namespace {

bool IsFree(const TComputerBoards& boards, int column, int row)
{
    return IsFreeCell(column, row, boards.AiView);
}

TShotResult Fire(const TComputerBoards& boards, int column, int row)
{
    const TShotResult result = FireShot(column, row, boards.AiView, boards.AiFleet);
    boards.LastShotX = column;
    boards.LastShotY = row;
    return result;
}

// Length of the unbroken run of free cells through (column, row) along the current axis. Both
// directions are walked; the direction ends as it began, after its two reversals.
int FreeRunLength(TComputerState& ai, const TComputerBoards& boards, int column, int row)
{
    int count = 0;
    for (int s = 0; IsFree(boards, column + s * ai.DirX, row + s * ai.DirY); ++s)
        ++count;
    ai.DirX = -ai.DirX;
    ai.DirY = -ai.DirY;
    for (int s = 1; IsFree(boards, column + s * ai.DirX, row + s * ai.DirY); ++s)
        ++count;
    ai.DirX = -ai.DirX;
    ai.DirY = -ai.DirY;
    return count;
}

void SwapAxis(TComputerState& ai)
{
    std::swap(ai.DirX, ai.DirY);
}

} // namespace

TShotResult ComputerSearchShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row)
{
    // A record without a free cell cannot be searched (the match has ended before that happens).
    if (CountCells(boards.AiView, CellEmpty) == 0) {
        ++ai.GuardFirings;
        column = boards.LastShotX;
        row = boards.LastShotY;
        return srMiss;
    }
    for (;;) {
        column = Random(10) + 1;
        row = Random(10) + 1;
        if (boards.AiView.at(column, row) != CellEmpty)
            continue;
        const int b = Random(2);
        ai.DirX = b;
        ai.DirY = b - 1;
        const int longest = LargestShipLeft(ai);
        if (FreeRunLength(ai, boards, column, row) >= longest)
            break;
        SwapAxis(ai);
        if (FreeRunLength(ai, boards, column, row) >= longest)
            break;
    }
    const TShotResult result = Fire(boards, column, row);
    if (result == srHit) {
        ai.FirstHitX = column;
        ai.FirstHitY = row;
        ai.HitCount = 1;
        ai.AiMode = AiFindDirection;
    } else if (result == srSunk) {
        --ai.ShipsLeft[1];
    }
    return result;
}

TShotResult ComputerDirectionShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row)
{
    for (;;) {
        const bool forwardFree = IsFree(boards, ai.FirstHitX + ai.DirX, ai.FirstHitY + ai.DirY);
        const bool backwardFree = IsFree(boards, ai.FirstHitX - ai.DirX, ai.FirstHitY - ai.DirY);
        if (!forwardFree && !backwardFree) {
            SwapAxis(ai);
            // No free cell beside the first hit on either axis cannot arise while the engine's
            // invariants hold; rather than loop for ever, go back to searching without a shot.
            if (!IsFree(boards, ai.FirstHitX + ai.DirX, ai.FirstHitY + ai.DirY)
                && !IsFree(boards, ai.FirstHitX - ai.DirX, ai.FirstHitY - ai.DirY)) {
                ++ai.GuardFirings;
                ai.AiMode = AiSearch;
                column = ai.FirstHitX;
                row = ai.FirstHitY;
                return srMiss;
            }
        }
        const int s = Random(2);
        column = s == 0 ? ai.FirstHitX + ai.DirX : ai.FirstHitX - ai.DirX;
        row = s == 0 ? ai.FirstHitY + ai.DirY : ai.FirstHitY - ai.DirY;
        if (IsFree(boards, column, row))
            break;
    }
    const TShotResult result = Fire(boards, column, row);
    if (result != srMiss) {
        ai.HitCount = 2;
        ai.AiMode = AiFollow;
        if (result == srSunk) {
            ai.AiMode = AiSearch;
            --ai.ShipsLeft[2];
        }
    }
    return result;
}

TShotResult ComputerFollowShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row)
{
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        column = ai.FirstHitX;
        row = ai.FirstHitY;
        while (IsOnBoard(column, row) && boards.AiView.at(column, row) == CellHit) {
            column += ai.DirX;
            row += ai.DirY;
        }
        if (IsFree(boards, column, row)) {
            found = true;
        } else {
            // The reversal lasts beyond this call.
            ai.DirX = -ai.DirX;
            ai.DirY = -ai.DirY;
        }
    }
    if (!found) {
        ++ai.GuardFirings;
        ai.AiMode = AiSearch;
        return srMiss;
    }
    const TShotResult result = Fire(boards, column, row);
    if (result != srMiss) {
        ++ai.HitCount;
        if (result == srSunk) {
            if (ai.HitCount >= 1 && ai.HitCount <= LongestShip)
                --ai.ShipsLeft[ai.HitCount];
            ai.AiMode = AiSearch;
        }
    }
    return result;
}

TShotResult ComputerShot(TComputerState& ai, const TComputerBoards& boards, int& column, int& row)
{
    switch (ai.AiMode) {
    case AiFindDirection:
        return ComputerDirectionShot(ai, boards, column, row);
    case AiFollow:
        return ComputerFollowShot(ai, boards, column, row);
    default:
        return ComputerSearchShot(ai, boards, column, row);
    }
}

} // namespace vorlund
