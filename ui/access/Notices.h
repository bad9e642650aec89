// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the screen reader says for each event of a match, worked out from the event alone.
#pragma once

#include "match/MatchEvents.h"

#include <QString>

#include <optional>

namespace vorlund {

struct TNotice {
    QString text; // as a synthesiser is given it: no quotes around a name, no isolate marks
    bool message; // a message of the game, which F2 repeats; otherwise a cue that is only spoken
};

// The notice for an event, or nothing when the event is not spoken (the winning shot: the game-over dialog speaks).
std::optional<TNotice> NoticeFor(const TMatchEvent& event);

} // namespace vorlund
