// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The handlers of a match: new game, placing, confirming, shooting, the computer's turn, the cursor.
#pragma once

#include "Host.h"
#include "MatchState.h"
#include "computer/Targeting.h"

namespace vorlund {

enum class TGridCursor { Arrow, Hand, Cross };

// "Новая игра" (both buttons).
void StartNewGame(TMatchState& match, IMatchHost& host);
// "Авторасстановка" of player 1 or 2.
void AutoPlaceFleetOf(int player, TMatchState& match, IMatchHost& host);
// "Готово" of player 1 or 2.
void ConfirmFleet1(TMatchState& match, TComputerState& ai, IMatchHost& host);
void ConfirmFleet2(TMatchState& match, IMatchHost& host);
// A mouse button pressed on player 1's or player 2's drawing area at (x, y).
void DrawingAreaMouseDown(int player, int x, int y, TMatchState& match, TComputerState& ai, IMatchHost& host);
// The cursor over player 1's or player 2's drawing area at (x, y).
TGridCursor DrawingAreaCursor(int player, int x, int y, const TMatchState& match);
// What the computer's shots act on in the match: player 1's fleet, ShotBoard2 and LastShot2X / LastShot2Y.
TComputerBoards ComputerBoardsOf(TMatchState& match);
// The computer's whole turn; returns after its miss or after its win.
void ComputerTurn(TMatchState& match, TComputerState& ai, IMatchHost& host);

} // namespace vorlund
