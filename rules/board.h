// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The 10x10 board, its cell codes and the four small board operations.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace vorlund {

using TCell = std::uint8_t;

// Cell codes: fixed byte values, they are the characters the codes stand for.
inline constexpr TCell CellEmpty = 0x00;
inline constexpr TCell CellShip = 0x23;    // '#'
inline constexpr TCell CellHit = 0x58;     // 'X'
inline constexpr TCell CellMiss = 0x2A;    // '*'
inline constexpr TCell CellMarked = 0x2E;  // '.'
inline constexpr TCell CellVisited = 0x78; // 'x', only inside one flood walk

inline constexpr int BoardSize = 10;
inline constexpr int FleetCellCount = 20;

struct TCellOffset {
    int dx;
    int dy;
};

// Sides first (below, right, above, left), then corners; the order is relied on.
inline constexpr std::array<TCellOffset, 8> NeighbourOffsets{{
    // clang-format off
    {0, +1}, {+1, 0}, {0, -1}, {-1, 0},   // the four sides
    {+1, +1}, {-1, +1}, {+1, -1}, {-1, -1}, // the four corners
    // clang-format on
}};

constexpr bool IsOnBoard(int column, int row)
{
    return column >= 1 && column <= BoardSize && row >= 1 && row <= BoardSize;
}

// 100 cells stored column by column: cell (c, r) is byte (c - 1) * 10 + (r - 1).
struct TBoard {
    TCell cells[BoardSize * BoardSize];

    static constexpr int IndexOf(int column, int row) { return (column - 1) * BoardSize + (row - 1); }

    // 1-based access; the caller guarantees IsOnBoard(column, row).
    TCell& at(int column, int row) { return cells[IndexOf(column, row)]; }
    TCell at(int column, int row) const { return cells[IndexOf(column, row)]; }

    bool operator==(const TBoard&) const = default;
};

static_assert(sizeof(TBoard) == 100, "a board is exactly its 100 cells");
static_assert(std::is_trivially_copyable_v<TBoard>);
static_assert(std::is_standard_layout_v<TBoard>);

void ClearBoard(TBoard& board);
bool IsFreeCell(int column, int row, const TBoard& board);
bool CanPlaceCell(int column, int row, const TBoard& board);
bool AllShipsSunk(const TBoard& board);

// How many cells of the board hold the code.
int CountCells(const TBoard& board, TCell code);

} // namespace vorlund
