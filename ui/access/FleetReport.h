// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a screen reader is told about fleets, in words: why a fleet is refused, and a summary of both fleets.
#pragma once

#include "match/FleetCensus.h"

#include <QString>

namespace vorlund {

// Why a fleet is refused: the lengths that are short or over ("однопалубных 5 из 4"), the ships that touch or
// bend, and those longer than four cells, each named by its first cell. Empty for a fleet without faults.
QString FleetRefusalReason(const std::optional<TFleetFaults>& faults);

// What the player may know of both fleets: while placing, the cells placed; later the own ships still afloat by
// length and the opponent's ships sunk by length.
QString FleetSummary(const TFleetCensus& census);

} // namespace vorlund
