// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// One player's side of the match state: the same fields of either player, reached without choosing by number.
#pragma once

#include "Host.h"
#include "MatchState.h"

#include <type_traits>

namespace vorlund {

// References into one match state; `State` is TMatchState or const TMatchState. The state record keeps its own
// names (FleetBoard1, Ready2, ...): a side only says which of them belong to one player.
template <typename State>
struct TPlayerSideOf {
    template <typename T>
    using TField = std::conditional_t<std::is_const_v<State>, const T, T>;

    int Player;                 // 1 or 2
    int Other;                  // the opponent's number
    TField<TBoard>& Fleet;      // the player's own fleet
    TField<TBoard>& ShotRecord; // the player's shots at the opponent's fleet
    TField<TBoard>& EnemyFleet; // the opponent's fleet, which those shots hit
    TField<bool>& Ready;
    TField<int>& LastShotX;
    TField<int>& LastShotY;
    const QString& Name;
    TColour Colour; // the player's colour: names, ink, messages
    int Page;       // the player's tab
    TField<bool>& Player1Turn;

    // During the battle: whether this player is to shoot.
    bool HasTurn() const { return Player1Turn == (Player == 1); }
};

using TPlayerSide = TPlayerSideOf<TMatchState>;
using TConstPlayerSide = TPlayerSideOf<const TMatchState>;

namespace detail {
template <typename State>
TPlayerSideOf<State> PlayerSideOf(State& m, int player)
{
    if (player == 1)
        return {.Player = 1,
                .Other = 2,
                .Fleet = m.FleetBoard1,
                .ShotRecord = m.ShotBoard1,
                .EnemyFleet = m.FleetBoard2,
                .Ready = m.Ready1,
                .LastShotX = m.LastShot1X,
                .LastShotY = m.LastShot1Y,
                .Name = m.PlayerName1,
                .Colour = ColourBlue,
                .Page = PageOfPlayer1,
                .Player1Turn = m.Player1Turn};
    return {.Player = 2,
            .Other = 1,
            .Fleet = m.FleetBoard2,
            .ShotRecord = m.ShotBoard2,
            .EnemyFleet = m.FleetBoard1,
            .Ready = m.Ready2,
            .LastShotX = m.LastShot2X,
            .LastShotY = m.LastShot2Y,
            .Name = m.PlayerName2,
            .Colour = ColourGreen,
            .Page = PageOfPlayer2,
            .Player1Turn = m.Player1Turn};
}
} // namespace detail

// The side of player 1 or 2 (player 2 is the computer in a game against it).
inline TPlayerSide PlayerSide(TMatchState& match, int player)
{
    return detail::PlayerSideOf(match, player);
}
inline TConstPlayerSide PlayerSide(const TMatchState& match, int player)
{
    return detail::PlayerSideOf(match, player);
}

} // namespace vorlund
