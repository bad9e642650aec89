// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fleets as groups of touching cells, counted by length.
#include "FleetCensus.h"

namespace vorlund {
namespace {

// Cells that touch, at a side or a corner; a valid fleet's groups are its ships.
struct TGroup {
    std::vector<TGridCell> cells; // in the order the walk found them; the first is the top-left-most start
    bool straight = true;
};

template <typename Member>
std::vector<TGroup> GroupsOf(const TBoard& board, Member member)
{
    std::array<bool, BoardSize * BoardSize> seen{};
    const auto index = [](int column, int row) { return (row - 1) * BoardSize + column - 1; };
    std::vector<TGroup> groups;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column) {
            if (!member(board.at(column, row)) || seen[index(column, row)])
                continue;
            TGroup group;
            std::vector<TGridCell> stack{{column, row}};
            seen[index(column, row)] = true;
            while (!stack.empty()) {
                const TGridCell cell = stack.back();
                stack.pop_back();
                group.cells.push_back(cell);
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr) {
                        const int c = cell.column + dc;
                        const int r = cell.row + dr;
                        if (!IsOnBoard(c, r) || seen[index(c, r)] || !member(board.at(c, r)))
                            continue;
                        seen[index(c, r)] = true;
                        stack.push_back({c, r});
                    }
            }
            // Straight: one row or one column, without gaps (a group with a gap cannot be joined, so only the
            // line matters).
            bool oneRow = true;
            bool oneColumn = true;
            for (const TGridCell& cell : group.cells) {
                oneRow = oneRow && cell.row == group.cells.front().row;
                oneColumn = oneColumn && cell.column == group.cells.front().column;
            }
            group.straight = oneRow || oneColumn;
            groups.push_back(std::move(group));
        }
    return groups;
}

// The ships of a fleet board by length: those with a cell still unhit, or those hit in every cell.
TShipCounts ShipsByLength(const TBoard& fleet, bool afloat)
{
    TShipCounts counts{};
    for (const TGroup& ship : GroupsOf(fleet, [](TCell code) { return code == CellShip || code == CellHit; })) {
        const int length = static_cast<int>(ship.cells.size());
        bool unhit = false;
        for (const TGridCell& cell : ship.cells)
            unhit = unhit || fleet.at(cell.column, cell.row) == CellShip;
        if (unhit == afloat && length <= LongestShipLength)
            ++counts[length];
    }
    return counts;
}

} // namespace

std::vector<int> TFleetFaults::WrongLengths() const
{
    std::vector<int> lengths;
    for (int length = LongestShipLength; length >= 1; --length)
        if (found[length] != required[length])
            lengths.push_back(length);
    return lengths;
}

std::optional<TFleetFaults> FleetFaultsOf(const TBoard& fleet)
{
    if (ValidateFleet(fleet))
        return std::nullopt;
    TFleetFaults faults;
    for (int length = 1; length <= LongestShipLength; ++length)
        faults.required[length] = ShipCountOfLength(length);
    const auto groups = GroupsOf(fleet, [](TCell code) { return code == CellShip; });
    faults.noShip = groups.empty();
    for (const TGroup& group : groups) {
        const TGridCell first = group.cells.front();
        const int length = static_cast<int>(group.cells.size());
        if (!group.straight)
            faults.touching.push_back(first);
        else if (length > LongestShipLength)
            faults.tooLong.push_back(first);
        else
            ++faults.found[length];
    }
    return faults;
}

TFleetCensus FleetCensusOf(const TMatchState& state, int player)
{
    const TBoard& own = player == 1 ? state.FleetBoard1 : state.FleetBoard2;
    const TBoard& enemy = player == 1 ? state.FleetBoard2 : state.FleetBoard1;
    TFleetCensus census;
    census.placing = state.Placing;
    census.cellsInFleet = FleetCellCount;
    if (state.Placing) {
        census.cellsPlaced = CountCells(own, CellShip);
        return census;
    }
    census.ownAfloat = ShipsByLength(own, true);
    census.enemySunk = ShipsByLength(enemy, false);
    return census;
}

} // namespace vorlund
