// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The colours of the game's design, defined once: each player's and the red of the messages.
#pragma once

#include <cstdint>

namespace vorlund {

// Colours as 0xRRGGBB.
using TColour = std::uint32_t;

// The colour of the messages and of the game-over heading.
inline constexpr TColour ColourRed = 0xFF0000;
// Player 1's: the name label, the ink of ImageU1, the fleet revealed on ImageU2, player 1's own messages.
inline constexpr TColour ColourBlue = 0x0000FF;
// Player 2's or the computer's, in the same roles on the other tab.
inline constexpr TColour ColourGreen = 0x008000;

// The colour of player 1 or 2.
constexpr TColour PlayerColour(int player)
{
    return player == 1 ? ColourBlue : ColourGreen;
}

} // namespace vorlund
