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

// The fields of the state that belong to one player, by member pointer.
struct TSideFields {
    TBoard TMatchState::*Fleet;
    TBoard TMatchState::*ShotRecord;
    TBoard TMatchState::*EnemyFleet;
    bool TMatchState::*Ready;
    int TMatchState::*LastShotX;
    int TMatchState::*LastShotY;
    QString TMatchState::*Name;
    int Page;
};

// Player 1's fields, then player 2's.
inline constexpr TSideFields SideFields[2] = {
    {&TMatchState::FleetBoard1, &TMatchState::ShotBoard1, &TMatchState::FleetBoard2, &TMatchState::Ready1,
     &TMatchState::LastShot1X, &TMatchState::LastShot1Y, &TMatchState::PlayerName1, PageOfPlayer1},
    {&TMatchState::FleetBoard2, &TMatchState::ShotBoard2, &TMatchState::FleetBoard1, &TMatchState::Ready2,
     &TMatchState::LastShot2X, &TMatchState::LastShot2Y, &TMatchState::PlayerName2, PageOfPlayer2},
};

template <typename State>
TPlayerSideOf<State> PlayerSideOf(State& m, int player)
{
    // Any number but 1 is player 2.
    const int number = player == 1 ? 1 : 2;
    const TSideFields& f = SideFields[number - 1];
    return {.Player = number,
            .Other = 3 - number,
            .Fleet = m.*f.Fleet,
            .ShotRecord = m.*f.ShotRecord,
            .EnemyFleet = m.*f.EnemyFleet,
            .Ready = m.*f.Ready,
            .LastShotX = m.*f.LastShotX,
            .LastShotY = m.*f.LastShotY,
            .Name = m.*f.Name,
            .Colour = PlayerColour(number),
            .Page = f.Page,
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
