// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a screen reader is told about fleets, in words: why a fleet is refused, a summary of both fleets, and a row or
// a column of a grid.
#pragma once

#include "match/FleetCensus.h"
#include "match/MatchState.h"

#include <QString>

namespace vorlund {

// Why a fleet is refused: the lengths that are short or over ("однопалубных 5 из 4"), the ships that touch or
// bend, and those longer than four cells, each named by its first cell. Empty for a fleet without faults.
QString FleetRefusalReason(const std::optional<TFleetFaults>& faults);

// What the player may know of both fleets: while placing, the cells placed; later the own ships still afloat by
// length and the opponent's ships sunk by length.
QString FleetSummary(const TFleetCensus& census);

enum class TGridLine { Row, Column };

// One row or column of a grid, through the cell, as the grid's owner may know it (F4): its number or letter, then
// the cells that are not water, by state in the order of each state's first cell along the line, and how many
// are water ("не стреляно" on the enemy grid): "Строка 3. Б мимо, В и Г потоплен, 7 не стреляно", "Столбец Б. 3,
// 4 и 5 корабль, 7 вода".
QString LineSummary(const TMatchState& match, int player, TGridSide side, TGridCell through, TGridLine line);

} // namespace vorlund
