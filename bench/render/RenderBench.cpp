// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Time of one full redraw of ImageU1 and ImageU2 in a late battle, at the designed cell of 26 pixels.
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace vorlund {
namespace {

// Both fleets placed at random and 60 shots each, so most cells carry a fill, a symbol or a hatch.
TMatchState LateBattle()
{
    TMatchState state;
    SetStartupState(state);
    state.CellSize = 26;
    state.VsComputer = true;
    state.Finished = false;
    state.Fighting = state.Ready1 = state.Ready2 = state.Player1Turn = true;
    SeedRandom(2024);
    AutoPlaceFleet(state.FleetBoard1);
    AutoPlaceFleet(state.FleetBoard2);
    for (int shot = 0; shot < 60; ++shot) {
        state.LastShot1X = Random(BoardSize) + 1;
        state.LastShot1Y = Random(BoardSize) + 1;
        FireShot(state.LastShot1X, state.LastShot1Y, state.ShotBoard1, state.FleetBoard2);
        state.LastShot2X = Random(BoardSize) + 1;
        state.LastShot2Y = Random(BoardSize) + 1;
        FireShot(state.LastShot2X, state.LastShot2Y, state.ShotBoard2, state.FleetBoard1);
    }
    return state;
}

void DrawBoardsAt(benchmark::State& bench, qreal devicePixelRatio)
{
    TMatchState state = LateBattle();
    QImage imageU1 = MakeDrawingAreaImage(state.CellSize, devicePixelRatio);
    QImage imageU2 = MakeDrawingAreaImage(state.CellSize, devicePixelRatio);
    DrawBoardImages(state, imageU1, imageU2); // fonts and glyph caches warm
    for (auto _ : bench) {
        DrawBoardImages(state, imageU1, imageU2);
        benchmark::DoNotOptimize(imageU1.constBits());
        benchmark::DoNotOptimize(imageU2.constBits());
    }
}

void BM_DrawBoards(benchmark::State& bench)
{
    DrawBoardsAt(bench, 1.0);
}
void BM_DrawBoardsDense(benchmark::State& bench)
{
    DrawBoardsAt(bench, 2.0);
}

BENCHMARK(BM_DrawBoards)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawBoardsDense)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
} // namespace vorlund

int main(int argc, char** argv)
{
    // Painting needs no display; run without one unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
