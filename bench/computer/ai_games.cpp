// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Plays the targeting engine against many random fleets, checks it shot by shot, and prints how
// many shots it needs to win next to a uniform random shooter on the same fleets.
//
//   ai_games [--games N] [--seed S]
//
// Exits with 1 when any check fails or the engine's guard fires, 2 on a bad command line.
#include "computer/Targeting.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vorlund;

struct Options {
    long games = 10000;
    std::uint64_t seed = 1;
};

// Each option takes exactly one value, so a trailing name without one is refused before argv is
// read past its last entry. Values already stored stay in options even when a later argument
// fails, so the result counts only when true is returned.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        char* end = nullptr;
        const char* value = argv[++i];
        if (arg == "--games") {
            options.games = std::strtol(value, &end, 10);
            // At least one game is needed: Describe reads the first and last value and divides by
            // the count, so it can't take an empty list.
            if (options.games < 1)
                return false;
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else {
            return false;
        }
        // The whole value must be a number: "abc" leaves end at the start, and "10k" leaves it at
        // the k. The branch for an unknown option returns earlier, so end is set by the time it is
        // read here.
        if (end == value || *end != '\0')
            return false;
    }
    return true;
}

// Rows form the outer loop so the text looks like the board, although the cells are stored column
// by column.
std::string BoardText(const TBoard& board)
{
    std::string text;
    for (int row = 1; row <= BoardSize; ++row) {
        text += "    ";
        for (int column = 1; column <= BoardSize; ++column)
            text += board.at(column, row) == CellEmpty ? '-' : static_cast<char>(board.at(column, row));
        text += '\n';
    }
    return text;
}

// The ships of a placed fleet as cell indices, found by following sides (ships never touch).
std::vector<std::vector<int>> ShipsOf(const TBoard& fleet)
{
    std::vector<std::vector<int>> ships;
    bool seen[100] = {};
    for (int start = 0; start < 100; ++start) {
        if (fleet.cells[start] != CellShip || seen[start])
            continue;
        std::vector<int> ship{start};
        seen[start] = true;
        // The ship is its own work queue: cells appended below extend this loop, and it ends when
        // the last one has brought no new neighbour. Iterators would not survive push_back, hence
        // the index.
        for (size_t i = 0; i < ship.size(); ++i) {
            // The inverse of the column-by-column numbering: index 37 is column 4, row 8.
            const int column = ship[i] / BoardSize + 1;
            const int row = ship[i] % BoardSize + 1;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                const int nc = column + step[0];
                const int nr = row + step[1];
                if (!IsOnBoard(nc, nr))
                    continue;
                const int index = TBoard::IndexOf(nc, nr);
                if (fleet.cells[index] == CellShip && !seen[index]) {
                    // Marked when queued, not when visited, so a cell can't enter a ship twice.
                    seen[index] = true;
                    ship.push_back(index);
                }
            }
        }
        ships.push_back(ship);
    }
    return ships;
}

// Ships still afloat, by length, judged from the fleet board alone.
std::array<int, 5> AfloatByLength(const TBoard& fleet, const std::vector<std::vector<int>>& ships)
{
    // The length is the index, so entry 0 stays unused and ships may have at most four cells.
    std::array<int, 5> afloat{};
    for (const auto& ship : ships)
        if (std::any_of(ship.begin(), ship.end(), [&](int index) { return fleet.cells[index] == CellShip; }))
            ++afloat[ship.size()];
    return afloat;
}

struct Distribution {
    double mean = 0;
    int p10 = 0, median = 0, p90 = 0, min = 0, max = 0;
};

// Nearest-rank percentiles of a sorted copy.
Distribution Describe(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    auto rank = [&](double p) {
        // With five values, p10 gives 0.5, rounded up to rank 1; the median gives 2.5, rank 3; p90
        // gives 4.5, rank 5. The lower bound of 1 keeps k - 1 from wrapping below zero.
        const size_t k = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(values.size()))));
        return values[k - 1];
    };
    Distribution d;
    d.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    d.p10 = rank(0.10);
    d.median = rank(0.50);
    d.p90 = rank(0.90);
    d.min = values.front();
    d.max = values.back();
    return d;
}

void PrintDistribution(const char* who, const Distribution& d)
{
    std::printf("%-22s mean %6.2f  median %3d  p10 %3d  p90 %3d  min %3d  max %3d\n", who, d.mean, d.median, d.p10,
                d.p90, d.min, d.max);
}

// Fires at cells not shot before, each equally likely, until all 20 ship cells are hit.
int RandomShooterGame(TBoard fleet, std::mt19937_64& rng)
{
    int cells[100];
    std::iota(std::begin(cells), std::end(cells), 0);
    TBoard record{};
    for (int shots = 1; shots <= 100; ++shots) {
        // A shuffle done one step per shot: the cells before shots - 1 are already used, and the
        // pick comes from the rest. The first shot draws from 0 to 99, the hundredth can only take
        // 99.
        const int pick = std::uniform_int_distribution<int>(shots - 1, 99)(rng);
        std::swap(cells[shots - 1], cells[pick]);
        FireShot(cells[shots - 1] / BoardSize + 1, cells[shots - 1] % BoardSize + 1, record, fleet);
        if (AllShipsSunk(record))
            return shots;
    }
    // Reached only when all 100 cells were shot without a win, so 101 can't be mistaken for a real
    // count.
    return 101;
}

struct GameChecks {
    long failures = 0;

    void Fail(long game, int shot, const std::string& what, const TBoard& fleet, const TBoard& view)
    {
        // Counts failed checks, not games, as one shot can fail several. Counting goes on after
        // the first ten are printed, because the exit code depends on it.
        ++failures;
        if (failures <= 10)
            std::fprintf(stderr, "game %ld, shot %d: %s\n  fleet:\n%s  shot record:\n%s", game, shot, what.c_str(),
                         BoardText(fleet).c_str(), BoardText(view).c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--games N] [--seed S]\n", argv[0]);
        return 2;
    }

    // Seeded once for the whole run, so a reported game is reproduced by replaying the games
    // before it with the same seed.
    SeedRandom(options.seed);
    GameChecks checks;
    std::vector<int> shotsToWin;
    std::vector<TBoard> fleets;
    shotsToWin.reserve(static_cast<size_t>(options.games));
    fleets.reserve(static_cast<size_t>(options.games));
    TComputerState ai;
    // Handed to ComputerPrepare in place of the fleet under fire, which is already placed and must
    // stay as it is.
    TBoard scratchFleet{};
    int lastShotX = 0;
    int lastShotY = 0;

    const auto start = std::chrono::steady_clock::now();
    for (long game = 0; game < options.games; ++game) {
        TBoard fleet;
        TBoard view;
        AutoPlaceFleet(fleet);
        // Copied before the first shot, because the shots change the fleet and the random shooter
        // needs it whole.
        fleets.push_back(fleet);
        // Must also come before the first shot: ShipsOf follows unhit ship cells only, so a hit
        // would split or shorten a ship.
        const auto ships = ShipsOf(fleet);
        ComputerPrepare(ai, view, scratchFleet);
        // Columns and rows start at 1, so a pair of zeros names no cell.
        lastShotX = lastShotY = 0;

        bool shotBefore[100] = {};
        int shots = 0;
        while (!AllShipsSunk(view)) {
            // Tested before the next shot, so a hundredth shot may still win, and an engine that
            // never finishes can't loop forever.
            if (shots == 100) {
                checks.Fail(game, shots, "more than 100 shots", fleet, view);
                break;
            }
            // The shot writes its outcome into view, so whether the cell was free can only be told
            // from this copy.
            const TBoard viewBefore = view;
            const int guardsBefore = ai.GuardFirings;
            int column = 0;
            int row = 0;
            const TShotResult result =
                ComputerShot(ai, TComputerBoards{fleet, view, lastShotX, lastShotY}, column, row);
            if (ai.GuardFirings != guardsBefore) {
                // The shot isn't counted yet, hence shots + 1.
                checks.Fail(game, shots + 1, "the guard fired", fleet, view);
                break;
            }
            ++shots;
            // Must precede IndexOf, whose result indexes arrays of 100 cells.
            if (!IsOnBoard(column, row)) {
                checks.Fail(game, shots, "shot off the board", fleet, view);
                break;
            }
            const int index = TBoard::IndexOf(column, row);
            if (viewBefore.cells[index] != CellEmpty)
                checks.Fail(game, shots, "the cell was not free", fleet, viewBefore);
            // Kept apart from the engine's record, so a repeat is noticed even if the record lost
            // the earlier shot.
            if (shotBefore[index])
                checks.Fail(game, shots, "the cell was shot twice", fleet, viewBefore);
            shotBefore[index] = true;
            if (lastShotX != column || lastShotY != row)
                checks.Fail(game, shots, "the last-shot pair does not name the shot", fleet, view);
            // A sinking shot is recorded as a hit too; only srMiss expects CellMiss.
            if (view.cells[index] != (result == srMiss ? CellMiss : CellHit))
                checks.Fail(game, shots, "the record does not hold the outcome", fleet, view);
            if (result == srSunk) {
                // What the computer's turn does after a sinking shot.
                ai.AiMode = AiSearch;
                MarkAroundSunkShip(column, row, fleet);
                const std::array<int, 5> afloat = AfloatByLength(fleet, ships);
                for (int length = 1; length <= 4; ++length)
                    if (ai.ShipsLeft[length] != afloat[length]) {
                        checks.Fail(game, shots,
                                    "ShipsLeft[" + std::to_string(length) + "] is "
                                        + std::to_string(ai.ShipsLeft[length]) + ", ships afloat "
                                        + std::to_string(afloat[length]),
                                    fleet, view);
                        break;
                    }
            }
        }
        // A game broken off by a failed check is entered as well, with the shots it reached, so
        // the figures describe complete games only when no check failed.
        shotsToWin.push_back(shots);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double gamesPerSecond = static_cast<double>(options.games) / std::max(seconds, 1e-9);

    // The shooter has its own generator, derived from the seed, so its draws repeat from run to
    // run and don't depend on how many numbers the engine games used.
    std::mt19937_64 shooterRng(options.seed ^ 0x5DEECE66Dull);
    std::vector<int> randomShots;
    randomShots.reserve(fleets.size());
    for (const TBoard& fleet : fleets)
        randomShots.push_back(RandomShooterGame(fleet, shooterRng));

    const Distribution engine = Describe(shotsToWin);
    const Distribution random = Describe(randomShots);
    std::printf("%ld games, seed %llu, shots needed to win:\n", options.games,
                static_cast<unsigned long long>(options.seed));
    PrintDistribution("targeting engine", engine);
    PrintDistribution("uniform random shooter", random);
    std::printf("guard firings %ld, invariant failures %ld, %.3f s for the engine games (with checks)\n",
                static_cast<long>(ai.GuardFirings), checks.failures, seconds);
    std::printf("ai: games=%ld mean=%.2f median=%d p90=%d max=%d guard=%ld invariant_failures=%ld games_per_s=%.0f\n",
                options.games, engine.mean, engine.median, engine.p90, engine.max, static_cast<long>(ai.GuardFirings),
                checks.failures, gamesPerSecond);
    return checks.failures == 0 && ai.GuardFirings == 0 ? 0 : 1;
}
