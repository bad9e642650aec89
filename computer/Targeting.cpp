// The targeting engine. It decides only from its own shot record and the results of its shots.
#include "Targeting.h"

#include <utility>

namespace vorlund {

TComputerState Computer;

void ComputerPrepare(TComputerState& ai, TBoard& fleetToShoot, TBoard& shotRecord, TBoard& ownFleet,
                     int& lastShotX, int& lastShotY)
{
    ai.AiFleet = &fleetToShoot;
    ai.AiView = &shotRecord;
    ai.LastShotX = &lastShotX;
    ai.LastShotY = &lastShotY;
    AutoPlaceFleet(ownFleet);
    ClearBoard(*ai.AiView);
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

bool IsFree(const TComputerState& ai, int column, int row)
{
    return IsFreeCell(column, row, *ai.AiView);
}

TShotResult Fire(TComputerState& ai, int column, int row)
{
    const TShotResult result = FireShot(column, row, *ai.AiView, *ai.AiFleet);
    if (ai.LastShotX != nullptr && ai.LastShotY != nullptr) {
        *ai.LastShotX = column;
        *ai.LastShotY = row;
    }
    return result;
}

// Length of the unbroken run of free cells through (column, row) along the current axis. Both
// directions are walked; the direction ends as it began, after its two reversals.
int FreeRunLength(TComputerState& ai, int column, int row)
{
    int count = 0;
    for (int s = 0; IsFree(ai, column + s * ai.DirX, row + s * ai.DirY); ++s)
        ++count;
    ai.DirX = -ai.DirX;
    ai.DirY = -ai.DirY;
    for (int s = 1; IsFree(ai, column + s * ai.DirX, row + s * ai.DirY); ++s)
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

TShotResult ComputerSearchShot(TComputerState& ai, int& column, int& row)
{
    // A record without a free cell cannot be searched (the match has ended before that happens).
    if (CountCells(*ai.AiView, CellEmpty) == 0) {
        ++ai.GuardFirings;
        column = ai.LastShotX != nullptr ? *ai.LastShotX : 0;
        row = ai.LastShotY != nullptr ? *ai.LastShotY : 0;
        return srMiss;
    }
    for (;;) {
        column = Random(10) + 1;
        row = Random(10) + 1;
        if (ai.AiView->at(column, row) != CellEmpty)
            continue;
        const int b = Random(2);
        ai.DirX = b;
        ai.DirY = b - 1;
        const int longest = LargestShipLeft(ai);
        if (FreeRunLength(ai, column, row) >= longest)
            break;
        SwapAxis(ai);
        if (FreeRunLength(ai, column, row) >= longest)
            break;
    }
    const TShotResult result = Fire(ai, column, row);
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

TShotResult ComputerDirectionShot(TComputerState& ai, int& column, int& row)
{
    for (;;) {
        const bool forwardFree = IsFree(ai, ai.FirstHitX + ai.DirX, ai.FirstHitY + ai.DirY);
        const bool backwardFree = IsFree(ai, ai.FirstHitX - ai.DirX, ai.FirstHitY - ai.DirY);
        if (!forwardFree && !backwardFree) {
            SwapAxis(ai);
            // No free cell beside the first hit on either axis cannot arise while the engine's
            // invariants hold; rather than loop for ever, go back to searching without a shot.
            if (!IsFree(ai, ai.FirstHitX + ai.DirX, ai.FirstHitY + ai.DirY)
                && !IsFree(ai, ai.FirstHitX - ai.DirX, ai.FirstHitY - ai.DirY)) {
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
        if (IsFree(ai, column, row))
            break;
    }
    const TShotResult result = Fire(ai, column, row);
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

TShotResult ComputerFollowShot(TComputerState& ai, int& column, int& row)
{
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        column = ai.FirstHitX;
        row = ai.FirstHitY;
        while (IsOnBoard(column, row) && ai.AiView->at(column, row) == CellHit) {
            column += ai.DirX;
            row += ai.DirY;
        }
        if (IsFree(ai, column, row)) {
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
    const TShotResult result = Fire(ai, column, row);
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

TShotResult ComputerShot(TComputerState& ai, int& column, int& row)
{
    switch (ai.AiMode) {
    case AiFindDirection:
        return ComputerDirectionShot(ai, column, row);
    case AiFollow:
        return ComputerFollowShot(ai, column, row);
    default:
        return ComputerSearchShot(ai, column, row);
    }
}

} // namespace vorlund
