// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What a screen reader is told about fleets: why a fleet is refused, and a summary of both fleets.
#pragma once

#include "match/MatchState.h"

#include <QString>

namespace vorlund {

// Why ValidateFleet refuses the board, in words: the sizes that are short or over ("1-палубных 5 из 4"), the
// ships that touch or bend, and those longer than four cells, each named by its first cell. Empty for a valid fleet.
QString FleetRefusalReason(const TBoard& fleet);

// What the player may know of both fleets: while placing, the cells placed; later the own ships still afloat by
// size and the opponent's ships sunk by size.
QString FleetSummary(const TMatchState& state, int player);

} // namespace vorlund
