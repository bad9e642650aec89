// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound effects the match flow asks for, and the one table of their files.
#pragma once

#include <QString>

namespace vorlund {

enum class TEffect { Placing, Miss, Hit, Sunk };

// Files relative to AppDir, indexed by TEffect.
inline constexpr const char* EffectFiles[] = {"Sys/set.wav", "Sys/mimo.wav", "Sys/popal.wav", "Sys/potopil.wav"};

inline QString EffectFile(TEffect effect)
{
    return QString::fromUtf8(EffectFiles[static_cast<int>(effect)]);
}

} // namespace vorlund
