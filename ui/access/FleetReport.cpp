// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fleets' counts and faults, and the lines of a grid, put into the reader's words.
#include "FleetReport.h"

#include "ReaderTexts.h"
#include "ui/access/BoardAccessible.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorlund {
namespace {

// "четырёхпалубных" for 4.
QString LengthWord(int length)
{
    return ShipLengthWords[static_cast<std::size_t>(length - 1)];
}

// "четырёхпалубных 1, двухпалубных 3" for the lengths counted; `none` when nothing was counted.
QString CountsText(const TShipCounts& counts, const QString& none)
{
    QStringList parts;
    for (int length = LongestShipLength; length >= 1; --length)
        if (counts[length] > 0)
            parts << LengthWord(length) + QLatin1Char(' ') + QString::number(counts[length]);
    return parts.isEmpty() ? none : parts.join(QStringLiteral(", "));
}

QString CellsText(const std::vector<TGridCell>& cells)
{
    QStringList names;
    for (const TGridCell& cell : cells)
        names << CellCoordinate(cell.column, cell.row);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString FleetRefusalReason(const std::optional<TFleetFaults>& faults)
{
    if (!faults)
        return {};
    if (faults->noShip)
        return NoShipAtAll;
    // The lengths run on with commas; each other reason follows after a full stop.
    QStringList lengths;
    for (const int length : faults->WrongLengths())
        lengths << LengthWord(length) + QLatin1Char(' ') + QString::number(faults->found[length]) + OfWord
                       + QString::number(faults->required[length]);
    QStringList reasons;
    if (!lengths.isEmpty())
        reasons << lengths.join(QStringLiteral(", "));
    if (!faults->touching.empty())
        reasons << TouchingAt + CellsText(faults->touching);
    if (!faults->tooLong.empty())
        reasons << LongerThanFourAt + CellsText(faults->tooLong);
    return reasons.join(QStringLiteral(". "));
}

QString LineSummary(const TMatchState& match, int player, TGridSide side, TGridCell through, TGridLine line)
{
    const bool row = line == TGridLine::Row;
    // The states met along the line, each with the cells in it, in the order of each state's first cell.
    std::vector<std::pair<QString, QStringList>> states;
    int water = 0;
    for (int at = 1; at <= BoardSize; ++at) {
        const int column = row ? at : through.column;
        const int rowNumber = row ? through.row : at;
        const QString state = CellStateText(match, player, side, column, rowNumber);
        if (state == WaterWord) {
            ++water;
            continue;
        }
        auto found =
            std::find_if(states.begin(), states.end(), [&](const auto& entry) { return entry.first == state; });
        if (found == states.end())
            found = states.insert(states.end(), {state, {}});
        found->second << (row ? ColumnLetter(column) : QString::number(rowNumber));
    }
    QStringList parts;
    for (const auto& [state, cells] : states) {
        const QString last = cells.last();
        const QString names =
            cells.size() == 1 ? last : cells.mid(0, cells.size() - 1).join(QStringLiteral(", ")) + AndWord + last;
        parts << names + QLatin1Char(' ') + state;
    }
    if (water > 0)
        parts << QString::number(water) + QLatin1Char(' ') + (side == TGridSide::Right ? NotShotWord : WaterWord);
    return (row ? RowIntro + QString::number(through.row) : ColumnIntro + ColumnLetter(through.column))
           + QStringLiteral(". ") + parts.join(QStringLiteral(", "));
}

QString FleetSummary(const TFleetCensus& census)
{
    if (census.placing)
        return CellsPlacedIntro + QString::number(census.cellsPlaced) + OfWord + QString::number(census.cellsInFleet);
    return OwnAfloatIntro + CountsText(census.ownAfloat, NoneAfloat) + EnemySunkIntro
           + CountsText(census.enemySunk, NoneSunk);
}

} // namespace vorlund
