// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What happened in a match, as typed events: the flow reports each one to its host beside the messages and steps it
// shows, so that a view (the screen reader) is told what happened instead of reading the screen back.
#pragma once

#include "FleetCensus.h"
#include "MatchState.h"
#include "rules/shots.h"

#include <QString>

#include <variant>

namespace vorlund {

// A shot has been resolved and the boards show it.
struct TShotEvent {
    int Shooter = 1; // 1 or 2; 2 is the computer in a game against it
    bool ByComputer = false;
    TGridCell Cell{};
    TShotResult Result = srMiss;
    bool Wins = false; // it hit the opponent's last ship cell
};

// "Готово" with a fleet that breaks the rules.
struct TFleetRefusedEvent {
    int Player = 1;
    TFleetFaults Faults;
};

// "Авторасстановка" has placed a complete random fleet.
struct TFleetPlacedEvent {
    int Player = 1;
};

// The placing passes to a player, whose tab is now in front: to player 1 when a new match begins, to the other
// player when the first has confirmed a fleet (two players only).
struct TPlacingHandedOverEvent {
    int Player = 1;
    QString Name;
    bool MatchBegins = false;
    bool VsComputer = false;
};

// A player is to shoot: at the start of the battle (always player 1) or after the other side's miss.
struct TTurnPassedEvent {
    int Player = 1;
    QString Name;
    bool BattleStarts = false;
    bool VsComputer = false;
};

// The match is over; the game-over dialog follows.
struct TGameOverEvent {
    int Winner = 1; // 2 is the computer in a game against it
    QString WinnerName;
    bool VsComputer = false;
};

using TMatchEvent = std::variant<TShotEvent, TFleetRefusedEvent, TFleetPlacedEvent, TPlacingHandedOverEvent,
                                 TTurnPassedEvent, TGameOverEvent>;

} // namespace vorlund
