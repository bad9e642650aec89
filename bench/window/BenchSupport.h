// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the window benchmarks share: their count option, the battle they measure in, percentiles of samples.
#pragma once

#include "match/MatchState.h"
#include "rules/fleet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vorlund::bench {

// The number after `name` on the command line (at least 1), or `fallback` when the option is not given.
inline int CountOption(int argc, char* argv[], const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::stoi(argv[i + 1]));
    return fallback;
}

// A battle against the computer, both fleets placed at random, player 1 to shoot.
inline void StartBattleAgainstComputer(TMatchState& match)
{
    match.VsComputer = true;
    match.Placing = false;
    match.Fighting = true;
    match.Finished = false;
    match.Ready1 = true;
    match.Ready2 = true;
    match.Player1Turn = true;
    match.PlayerName1 = QStringLiteral("Игрок");
    match.PlayerName2 = QStringLiteral("Компьютер");
    AutoPlaceFleet(match.FleetBoard1);
    AutoPlaceFleet(match.FleetBoard2);
}

// The sample at the given fraction (0..1) of the sorted samples, nearest rank.
inline double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

} // namespace vorlund::bench
