// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Timings of the rule routines: shots, the sunk test, fleet validation and random placement.
#include "rules/rules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace vorlund;

// A placed fleet with its four-cell ship found, for shots at known cells.
struct Prepared {
    TBoard fleet{};
    int shipColumn = 0, shipRow = 0, dx = 0, dy = 0; // the four-cell ship's first cell and its step
    int waterColumn = 0, waterRow = 0;
};

Prepared PrepareFleet()
{
    SeedRandom(2024);
    Prepared p;
    AutoPlaceFleet(p.fleet);
    for (int c = 1; c <= BoardSize && p.shipColumn == 0; ++c)
        for (int r = 1; r <= BoardSize && p.shipColumn == 0; ++r) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                bool four = true;
                for (int i = 0; i < 4; ++i)
                    four = four && IsOnBoard(c + i * dx, r + i * dy) && p.fleet.at(c + i * dx, r + i * dy) == CellShip;
                if (four) {
                    p.shipColumn = c;
                    p.shipRow = r;
                    p.dx = dx;
                    p.dy = dy;
                }
            }
        }
    for (int i = 0; i < 100; ++i)
        if (p.fleet.cells[i] == CellEmpty) {
            p.waterColumn = i / BoardSize + 1;
            p.waterRow = i % BoardSize + 1;
            break;
        }
    return p;
}

const Prepared Fleet = PrepareFleet();

// The two cells a miss writes are put back after each shot; putting them back is part of the time.
void BM_FireShotMiss(benchmark::State& state)
{
    TBoard fleet = Fleet.fleet;
    TBoard record{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FireShot(Fleet.waterColumn, Fleet.waterRow, record, fleet));
        fleet.at(Fleet.waterColumn, Fleet.waterRow) = CellEmpty;
        record.at(Fleet.waterColumn, Fleet.waterRow) = CellEmpty;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FireShotMiss);

// A hit on the four-cell ship with two cells already hit: the sunk test walks and restores.
void BM_FireShotHit(benchmark::State& state)
{
    TBoard fleet = Fleet.fleet;
    TBoard record{};
    for (int i = 0; i < 2; ++i)
        FireShot(Fleet.shipColumn + i * Fleet.dx, Fleet.shipRow + i * Fleet.dy, record, fleet);
    const int column = Fleet.shipColumn + 2 * Fleet.dx;
    const int row = Fleet.shipRow + 2 * Fleet.dy;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FireShot(column, row, record, fleet));
        fleet.at(column, row) = CellShip;
        record.at(column, row) = CellEmpty;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FireShotHit);

// The last cell of the four-cell ship: sunk test plus marking; the record is copied back from a
// prepared one (100 bytes) each time, which BM_CopyBoard times on its own.
void BM_FireShotSinking(benchmark::State& state)
{
    TBoard fleet = Fleet.fleet;
    TBoard record{};
    for (int i = 0; i < 3; ++i)
        FireShot(Fleet.shipColumn + i * Fleet.dx, Fleet.shipRow + i * Fleet.dy, record, fleet);
    const TBoard recordBefore = record;
    const int column = Fleet.shipColumn + 3 * Fleet.dx;
    const int row = Fleet.shipRow + 3 * Fleet.dy;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FireShot(column, row, record, fleet));
        fleet.at(column, row) = CellShip;
        std::memcpy(&record, &recordBefore, sizeof record);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FireShotSinking);

void BM_CopyBoard(benchmark::State& state)
{
    TBoard record{};
    const TBoard source = Fleet.fleet;
    for (auto _ : state) {
        std::memcpy(&record, &source, sizeof record);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBoard);

// Sunk test on the four-cell ship with 3 (afloat) or 4 (sunk) of its cells hit.
void BM_IsShipSunk(benchmark::State& state)
{
    TBoard fleet = Fleet.fleet;
    for (int i = 0; i < state.range(0); ++i)
        fleet.at(Fleet.shipColumn + i * Fleet.dx, Fleet.shipRow + i * Fleet.dy) = CellHit;
    for (auto _ : state)
        benchmark::DoNotOptimize(IsShipSunk(Fleet.shipColumn, Fleet.shipRow, fleet));
}
BENCHMARK(BM_IsShipSunk)->Arg(3)->Arg(4);

std::vector<TBoard> PlacedFleets(int count)
{
    SeedRandom(99);
    std::vector<TBoard> fleets(count);
    for (TBoard& fleet : fleets)
        AutoPlaceFleet(fleet);
    return fleets;
}

void BM_ValidateFleetValid(benchmark::State& state)
{
    const std::vector<TBoard> fleets = PlacedFleets(256);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValidateFleet(fleets[i]));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_ValidateFleetValid);

// Refused fleets of three kinds: 19 cells (refused after the count), two ships touching by a
// corner (refused during the scan), and a fourth two-cell ship made of two one-cell ships (refused
// only at the final counts, after the whole scan).
void BreakFleet(TBoard& fleet, int kind)
{
    if (kind == 0) {
        for (TCell& cell : fleet.cells)
            if (cell == CellShip) {
                cell = CellEmpty;
                return;
            }
    } else if (kind == 1) {
        // Move the last ship cell in scan order to a free corner of the first one.
        int first = -1, last = -1;
        for (int i = 0; i < 100; ++i)
            if (fleet.cells[i] == CellShip) {
                if (first < 0)
                    first = i;
                last = i;
            }
        fleet.cells[last] = CellEmpty;
        const int c = first / BoardSize + 1, r = first % BoardSize + 1;
        for (const auto& [dc, dr] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}})
            if (IsOnBoard(c + dc, r + dr) && fleet.at(c + dc, r + dr) == CellEmpty) {
                fleet.at(c + dc, r + dr) = CellShip;
                return;
            }
    } else {
        // Add a two-cell ship where it touches nothing, then take away two one-cell ships.
        const TBoard original = fleet;
        for (int c = 1; c < BoardSize; ++c)
            for (int r = 1; r <= BoardSize; ++r)
                if (CanPlaceCell(c, r, original) && CanPlaceCell(c + 1, r, original)) {
                    fleet.at(c, r) = fleet.at(c + 1, r) = CellShip;
                    c = BoardSize;
                    break;
                }
        int dropped = 0;
        for (int i = 0; i < 100 && dropped < 2; ++i) {
            const int c = i / BoardSize + 1, r = i % BoardSize + 1;
            if (original.cells[i] != CellShip)
                continue;
            bool alone = true;
            for (const TCellOffset& o : NeighbourOffsets)
                alone = alone && !(IsOnBoard(c + o.dx, r + o.dy) && original.at(c + o.dx, r + o.dy) == CellShip);
            if (alone) {
                fleet.cells[i] = CellEmpty;
                ++dropped;
            }
        }
    }
}

// Refused fleets of three kinds: 19 cells (refused right after the count), a ship cell moved to
// touch another by a corner (refused during the scan), and a fourth two-cell ship made up for two
// one-cell ships (refused only by the final counts, after the whole scan). Boards the breaking did
// not spoil (no room, say) are left out.
void BM_ValidateFleetInvalid(benchmark::State& state)
{
    std::vector<TBoard> fleets;
    for (const TBoard& placed : PlacedFleets(1024)) {
        TBoard fleet = placed;
        BreakFleet(fleet, static_cast<int>(state.range(0)));
        if (!ValidateFleet(fleet) && CountCells(fleet, CellShip) >= 19 && fleets.size() < 256)
            fleets.push_back(fleet);
    }
    if (fleets.size() < 256) {
        state.SkipWithError("too few broken fleets");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValidateFleet(fleets[i]));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_ValidateFleetInvalid)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind");

void BM_AutoPlaceFleet(benchmark::State& state)
{
    SeedRandom(7);
    TBoard board;
    for (auto _ : state) {
        AutoPlaceFleet(board);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_AutoPlaceFleet);

void BM_Random10(benchmark::State& state)
{
    SeedRandom(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random(10));
}
BENCHMARK(BM_Random10);

} // namespace

BENCHMARK_MAIN();
