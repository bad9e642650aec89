// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What each shot result sounds like and which message it shows: one table, read by every caller.
#pragma once

#include "Effects.h"
#include "GameTexts.h"
#include "rules/shots.h"

namespace vorlund {

struct TShotFeedback {
    TEffect Effect;
    TText PlayerShotText;   // a player's hit or sinking that does not win (a miss has messages of its own)
    TText ComputerShotText; // the computer's shot that does not win
};

// Indexed by TShotResult.
inline constexpr TShotFeedback ShotFeedback[3] = {
    {TEffect::Miss, {u""}, ComputerMissText},
    {TEffect::Hit, PlayerHitText, ComputerHitText},
    {TEffect::Sunk, PlayerSunkText, ComputerSunkText},
};

inline const TShotFeedback& FeedbackFor(TShotResult result)
{
    return ShotFeedback[result <= srSunk ? result : srMiss];
}

} // namespace vorlund
