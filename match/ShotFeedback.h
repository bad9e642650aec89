// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What each shot result sounds like and what it says: one table, read by every caller.
#pragma once

#include "Effects.h"
#include "rules/shots.h"

#include <QString>

namespace vorlund {

struct TShotFeedback {
    TEffect Effect;
    const char* PlayerHitText;    // a player's hit or sinking that does not win
    const char* ComputerShotText; // the computer's shot that does not win
    const char* Outcome;          // what became of the cell, as a screen reader says it
};

// Indexed by TShotResult.
inline constexpr TShotFeedback ShotFeedback[3] = {
    {TEffect::Miss, "", "Компьютер промазал...", "мимо"},
    {TEffect::Hit, "ПОПАЛ! СНОВА ВАШ ХОД!", "ПОПАЛИ в ваш корабль! Компьютер снова ходит!", "попадание"},
    {TEffect::Sunk, "УБИЛ!!! СНОВА ВАШ ХОД!", "УБИЛИ ваш корабль! Компьютер снова ходит!", "потоплен"},
};

inline const TShotFeedback& FeedbackFor(TShotResult result) { return ShotFeedback[result <= srSunk ? result : srMiss]; }

// The player's miss against the computer, shown while the computer's turn begins.
inline constexpr char PlayerMissBeforeComputerText[] = "МИМО. Ходит компьютер.";

} // namespace vorlund
