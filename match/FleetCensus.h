// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The fleets counted: why a placed fleet breaks the rules, and what each side has left. Data for the views (the
// screen reader puts it into words); nothing here is text.
#pragma once

#include "MatchState.h"

#include <array>
#include <optional>
#include <vector>

namespace vorlund {

inline constexpr int LongestShipLength = LongestShip;

// Ship counts indexed by length 1..4 (index 0 unused).
using TShipCounts = std::array<int, LongestShipLength + 1>;

// Why a fleet board is refused. Its ship cells are taken as groups of cells that touch at a side or a corner: a
// straight group of up to four cells counts as a ship of its length; a bent group is ships that touch; a straight
// one of five or more is too long.
struct TFleetFaults {
    bool noShip = false;             // not one ship cell
    TShipCounts found{};             // the ships of each length
    TShipCounts required{};          // the ships of each length a fleet has
    std::vector<TGridCell> touching; // the first cell (top-left-most) of each bent group
    std::vector<TGridCell> tooLong;  // the first cell of each straight group longer than four

    // Lengths whose count is wrong, the longest first.
    std::vector<int> WrongLengths() const;
};

// Nothing for a fleet that keeps the rules.
std::optional<TFleetFaults> FleetFaultsOf(const TBoard& fleet);

// What a player may know of both fleets.
struct TFleetCensus {
    bool placing = false;
    int cellsPlaced = 0;     // while placing: the player's ship cells
    int cellsInFleet = 0;    // the ship cells of a whole fleet
    TShipCounts ownAfloat{}; // later: the player's own ships with a cell still unhit
    TShipCounts enemySunk{}; // later: the opponent's ships hit in every cell
};

TFleetCensus FleetCensusOf(const TMatchState& state, int player);

} // namespace vorlund
