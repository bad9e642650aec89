// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Thousands of random matches in both modes, with random clicks anywhere, checking the state after every event.
#include "match/MatchFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace vorlund {
namespace {

// Plays random matches through the match flow functions, with a host that draws nothing and
// returns from pauses at once. One loop picks an action from the current phase: start a new match,
// place and confirm a fleet, or click somewhere. The state invariants are checked after the
// actions, and also inside the host's refreshes and pauses, where the flow is still halfway
// through a call. The host and the loop work on the same match state, so a click made from within
// a pause meets the state as the flow left it.
constexpr int C = 26;

class TSoakHost : public IMatchHost {
public:
    // Keeps a reference, so the match must outlive the host.
    explicit TSoakHost(TMatchState& match) : match_(match) {}

    std::function<void()> OnMessagesRun;
    int GameOvers = 0;

    void DrawBoards() override {}
    void SetMessageText(int, const QString&) override {}
    void SetMessageColour(int, TColour) override {}
    void SetMessageVisible(int, bool) override {}
    void ShowPage(int) override {}
    bool Refresh() override { return Run(); }
    bool Pause(int) override { return Run(); }
    void FlushMouseInput() override {}
    void PlayEffect(TEffect) override {}
    // One time in eight it returns false and leaves mode and names untouched, like a cancelled
    // dialog. Otherwise it writes them before returning true.
    bool ShowNewGameDialog() override
    {
        if (Random(8) == 0)
            return false;
        match_.VsComputer = Random(2) == 0;
        match_.PlayerName1 = match_.VsComputer ? QStringLiteral("Игрок") : QStringLiteral("Аня");
        match_.PlayerName2 = match_.VsComputer ? QStringLiteral("Компьютер") : QStringLiteral("bob");
        return true;
    }
    void ShowGameOver(const QString&, TColour) override { ++GameOvers; }

private:
    // Always returns true, so the flow never sees a closing window here. The test for an empty
    // function matters because calling an empty std::function throws.
    bool Run()
    {
        if (OnMessagesRun)
            OnMessagesRun();
        return true;
    }
    TMatchState& match_;
};

// A position anywhere on a drawing area, usually on one of the grids.
void RandomPosition(int& x, int& y)
{
    // One position in four ignores the grids and may be negative: x runs from -26 to 805, y from
    // -26 to 389.
    if (Random(4) == 0) {
        x = Random(32 * C) - C;
        y = Random(16 * C) - C;
        return;
    }
    const int left = Random(2) == 0 ? GridLeft : RightGridLeft(GridLeft, C);
    // The range is two pixels wider than ten cells: offsets 260 and 261 fall just past the last
    // cell, so the closing edge is tried too.
    x = left + Random(10 * C + 2);
    y = GridTop + Random(10 * C + 2);
}

TEST(MatchSoak, RandomMatchesKeepEveryInvariant)
{
    int matches = 3000;
    if (const char* requested = std::getenv("VORLUND_SOAK_MATCHES"))
        matches = std::max(1, std::atoi(requested));

    // A fixed seed repeats the same sequence, so a reported event number can be reached again.
    SeedRandom(7);
    TMatchState match;
    TComputerState ai;
    TSoakHost host(match);
    SetStartupState(match);
    match.CellSize = C;

    long long events = 0;
    long long checks = 0;
    int finished = 0;
    // FAIL returns from this lambda only, not from the test; the loop ends because its condition
    // asks for a fatal failure.
    auto check = [&](const char* after) {
        ++checks;
        const auto broken = CheckMatchInvariants(match);
        if (broken)
            FAIL() << "after " << after << " (event " << events << "): " << *broken;
    };
    // Clicks that arrive while the computer shoots, where the window runs pending messages.
    host.OnMessagesRun = [&] {
        check("a refresh or pause");
        if (match.Fighting && match.VsComputer && !match.Player1Turn && Random(3) == 0) {
            int x = 0;
            int y = 0;
            RandomPosition(x, y);
            // A copy, not a reference, since the click is judged by comparing the record before
            // and after it.
            const TBoard before = match.ShotBoard1;
            DrawingAreaMouseDown(1, x, y, match, ai, host);
            ++events;
            EXPECT_EQ(match.ShotBoard1, before) << "a click during the computer's turn fired a shot";
        }
    };

    while (finished < matches && !::testing::Test::HasFatalFailure()) {
        const bool wasFinished = match.Finished;
        ++events;
        const int choice = Random(100);
        // Without this, the test would act for player 2 while the computer plays that side; in
        // such a match only player 1 is driven until it is finished.
        const bool tab2Shown = !match.VsComputer || match.Finished;
        if (match.Finished && choice < 10) {
            StartNewGame(match, host);
            check("new game");
        } else if (match.Placing && choice < 20) {
            const int player = tab2Shown && Random(2) == 0 ? 2 : 1;
            if (!(player == 1 ? match.Ready1 : match.Ready2)) {
                // One time in three the fleet is confirmed without random placing, so confirming
                // also meets a board that may not be complete.
                if (Random(3) != 0)
                    AutoPlaceFleetOf(player, match, host);
                check("random placing");
                if (player == 1)
                    ConfirmFleet1(match, ai, host);
                else
                    ConfirmFleet2(match, host);
                check("confirming");
            }
        } else {
            // Mostly the player whose turn it is, so that matches end; sometimes the other one.
            const int onTurn = match.Fighting && !match.Player1Turn && tab2Shown ? 2 : 1;
            // 3 - onTurn swaps 1 and 2.
            const int player = tab2Shown && Random(5) == 0 ? 3 - onTurn : onTurn;
            int x = 0;
            int y = 0;
            RandomPosition(x, y);
            const TBoard& record = player == 1 ? match.ShotBoard1 : match.ShotBoard2;
            if (match.Fighting && Random(4) != 0) {
                // Most shots go to an undecided cell; the rest land anywhere.
                int cells[BoardSize * BoardSize];
                int free = 0;
                for (int i = 0; i < BoardSize * BoardSize; ++i)
                    if (record.cells[i] == CellEmpty)
                        cells[free++] = i;
                // With no undecided cell left, the random position from above stays in use.
                if (free > 0) {
                    const int cell = cells[Random(free)];
                    // Cells are numbered column by column: cell 37 is column 3, row 7 counted from
                    // 0, so x lies in 590 to 615 and y in 242 to 267.
                    x = RightGridLeft(GridLeft, C) + (cell / BoardSize) * C + Random(C);
                    y = GridTop + (cell % BoardSize) * C + Random(C);
                }
            }
            DrawingAreaMouseDown(player, x, y, match, ai, host);
            check("a click");
            (void)DrawingAreaCursor(player, x, y, match);
        }
        // Counts only the change into the finished phase; start-up and later clicks on a finished
        // match add nothing.
        if (!wasFinished && match.Finished)
            ++finished;
        if (std::getenv("SOAK_TRACE") && events % 100000 == 0)
            std::cout << events << " events, " << finished << " matches, phase " << match.Placing << match.Fighting
                      << match.Finished << " vs " << match.VsComputer << " turn " << match.Player1Turn << std::endl;
    }
    // Each finished match must have announced its end exactly once.
    EXPECT_EQ(host.GameOvers, finished);
    std::cout << "soak: matches=" << finished << " events=" << events << " invariant_checks=" << checks
              << " broken=0\n";
}

} // namespace
} // namespace vorlund
