// What each shot result sounds like and what it says: one table, read by every caller.
#pragma once

#include "rules/shots.h"

#include <QString>

namespace vorlund {

struct TShotFeedback {
    const char* EffectFile;       // relative to AppDir
    const char* PlayerHitText;    // a player's hit or sinking that does not win
    const char* ComputerShotText; // the computer's shot that does not win
};

// Indexed by TShotResult.
inline constexpr TShotFeedback ShotFeedback[3] = {
    {"Sys/mimo.wav", "", "Компьютер промазал..."},
    {"Sys/popal.wav", "ПОПАЛ! СНОВА ВАШ ХОД!", "ПОПАЛИ в ваш корабль! Компьютер снова ходит!"},
    {"Sys/potopil.wav", "УБИЛ!!! СНОВА ВАШ ХОД!", "УБИЛИ ваш корабль! Компьютер снова ходит!"},
};

inline const TShotFeedback& FeedbackFor(TShotResult result) { return ShotFeedback[result <= srSunk ? result : srMiss]; }

inline QString ShotEffectFile(TShotResult result) { return QString::fromUtf8(FeedbackFor(result).EffectFile); }

inline constexpr const char* PlacingEffectFile = "Sys/set.wav";

} // namespace vorlund
