// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the screen reader says for each event of a match, and what F2 repeats of a message while it is on show.
#pragma once

#include "match/MatchEvents.h"
#include "match/MatchState.h"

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

} // namespace vorlund
