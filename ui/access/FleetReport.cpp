// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fleets as groups of touching cells, counted by size for the reader.
#include "FleetReport.h"

#include "ReaderTexts.h"
#include "rules/fleet.h"
#include "ui/access/BoardAccessible.h"

#include <QStringList>

#include <array>
#include <vector>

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
    std::vector<TGroup> groups;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column) {
            if (!member(board.at(column, row)) || seen[(row - 1) * BoardSize + column - 1])
                continue;
            TGroup group;
            std::vector<TGridCell> stack{{column, row}};
            seen[(row - 1) * BoardSize + column - 1] = true;
            while (!stack.empty()) {
                const TGridCell cell = stack.back();
                stack.pop_back();
                group.cells.push_back(cell);
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr) {
                        const int c = cell.column + dc;
                        const int r = cell.row + dr;
                        if (!IsOnBoard(c, r) || seen[(r - 1) * BoardSize + c - 1] || !member(board.at(c, r)))
                            continue;
                        seen[(r - 1) * BoardSize + c - 1] = true;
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

QString SizeWord(int length)
{
    return QString::number(length) + DecksWord;
}

// "4-палубных 1, 2-палубных 3" for the sizes counted; `none` when nothing was counted.
QString CountsText(const std::array<int, LongestShip + 1>& counts, const QString& none)
{
    QStringList parts;
    for (int length = LongestShip; length >= 1; --length)
        if (counts[length] > 0)
            parts << SizeWord(length) + QLatin1Char(' ') + QString::number(counts[length]);
    return parts.isEmpty() ? none : parts.join(QStringLiteral(", "));
}

// The ships of a fleet board by size: those with a cell still unhit, or those hit in every cell.
std::array<int, LongestShip + 1> ShipsBySize(const TBoard& fleet, bool afloat)
{
    std::array<int, LongestShip + 1> counts{};
    for (const TGroup& ship : GroupsOf(fleet, [](TCell code) { return code == CellShip || code == CellHit; })) {
        const int length = static_cast<int>(ship.cells.size());
        bool unhit = false;
        for (const TGridCell& cell : ship.cells)
            unhit = unhit || fleet.at(cell.column, cell.row) == CellShip;
        if (unhit == afloat && length <= LongestShip)
            ++counts[length];
    }
    return counts;
}

} // namespace

QString FleetRefusalReason(const TBoard& fleet)
{
    if (ValidateFleet(fleet))
        return {};
    const auto groups = GroupsOf(fleet, [](TCell code) { return code == CellShip; });
    if (groups.empty())
        return NoShipAtAll;
    std::array<int, LongestShip + 1> counts{};
    QStringList touching;
    QStringList tooLong;
    for (const TGroup& group : groups) {
        const TGridCell first = group.cells.front();
        const int length = static_cast<int>(group.cells.size());
        if (!group.straight)
            touching << CellCoordinate(first.column, first.row);
        else if (length > LongestShip)
            tooLong << CellCoordinate(first.column, first.row);
        else
            ++counts[length];
    }
    QStringList parts;
    for (int length = LongestShip; length >= 1; --length)
        if (counts[length] != ShipCountOfLength(length))
            parts << SizeWord(length) + QLatin1Char(' ') + QString::number(counts[length]) + OfWord
                         + QString::number(ShipCountOfLength(length));
    if (!touching.isEmpty())
        parts << TouchingAt + touching.join(QStringLiteral(", "));
    if (!tooLong.isEmpty())
        parts << LongerThanFourAt + tooLong.join(QStringLiteral(", "));
    return parts.join(QStringLiteral("; "));
}

QString FleetSummary(const TMatchState& state, int player)
{
    const TBoard& own = player == 1 ? state.FleetBoard1 : state.FleetBoard2;
    const TBoard& enemy = player == 1 ? state.FleetBoard2 : state.FleetBoard1;
    if (state.Placing)
        return CellsPlacedIntro + QString::number(CountCells(own, CellShip)) + OfWord
               + QString::number(FleetCellCount);
    const std::array<int, LongestShip + 1> afloat = ShipsBySize(own, true);
    const std::array<int, LongestShip + 1> sunk = ShipsBySize(enemy, false);
    return OwnAfloatIntro + CountsText(afloat, NoneAfloat) + EnemySunkIntro + CountsText(sunk, NoneSunk);
}

} // namespace vorlund
