// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the screen reader says for each event of a match, what F2 repeats of a message while it is on show, and what
// a press on a drawing area tells when it does not act at the cursor's cell.
#pragma once

#include "match/MatchEvents.h"
#include "match/MatchState.h"
#include "match/PlayerSide.h"

#include <QString>

#include <optional>

namespace vorlund {

struct TNotice {
    enum class TKind {
        Cue,     // spoken only
        Message, // spoken, and kept for F2 as the message on show on the tab of player `tab`
        Result,  // kept for F2 as the match's result, not spoken: the game-over dialog speaks it
    };

    QString text; // as a synthesiser is given it: no quotes around a name, no isolate marks
    TKind kind = TKind::Message;
    int tab = 1;
};

// The notice for an event, or nothing when the event tells the reader nothing (the winning shot: the game-over
// dialog follows; a new match against the computer, which has one placer).
std::optional<TNotice> NoticeFor(const TMatchEvent& event);

// What F2 repeats of the message that an event put on a tab, as the match stands now: the words of the event's
// notice, but a refused fleet's reasons are those of the fleet on the board. The label shows "ОШИБКА" alone, and a
// random fleet that replaces the refused one under it leaves no reason to give.
QString MessageOnShow(const TMatchEvent& event, const TMatchState& match);

// Space or Enter on the cursor's cell of a drawing area, when the press does not act there: the first press of a
// battle (the cell is not yet the player's choice) or of a cursor hidden by a click, a press at a cell shot at
// already, a press while no match is on. The cell, then what a press there does, or why it does nothing:
// "А1 вода. Ещё раз стреляет", "Б3 мимо. Уже стреляли", "Б3 корабль. Ещё раз убирает", "А1 вода. Игра окончена".
QString PressCue(const TMatchState& match, int player, TGridSide side, TGridCell cell);

// Whether a press at the cursor's cell acts there: fires at a cell not shot at yet, or places or removes a ship
// cell. Otherwise the press changes nothing but what a click changes anywhere on the area.
bool PressActsAt(const TMatchState& match, int player, TGridSide side, TGridCell cell);

} // namespace vorlund
