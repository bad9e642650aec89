// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the screen reader is told and what it repeats: the notices of the match's events, the answers of F1 to F3,
// the keys line once in a run, all given through one Speak.
#pragma once

#include "match/MatchEvents.h"
#include "match/MatchState.h"

#include <QLoggingCategory>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QTabWidget;
class QWidget;

namespace vorlund {

// Each text the reader is given, at the info level; silent unless QT_LOGGING_RULES turns it on
// ("vorlund.access.info=true" or "vorlund.*=true").
Q_DECLARE_LOGGING_CATEGORY(AccessLog)

class TReaderVoice {
public:
    // `areas`: ImageU1 and ImageU2, whose status lines carry the notices; `told` hears each text as it is given.
    TReaderVoice(const TMatchState& match, const QTabWidget& pages, std::array<QWidget*, 2> areas,
                 std::function<void(const QString&)> told);

    // Gives the text to the reader, from the drawing area that has the focus, else from the one of the tab in front.
    void Speak(const QString& text);

    // Speaks the event's notice. A message becomes the one F2 repeats for its tab until the tab's label is hidden or
    // emptied (MessageWithdrawn); the result, which the game-over dialog speaks, is what F2 gives from the end of a
    // match until the next one begins.
    void Tell(const TMatchEvent& event);
    void MessageWithdrawn(int player);

    // F2's answer for the tab in front, empty when nothing is on show.
    QString LastMessage() const;
    // F1's answer for a player whose cursor stands on the cell of the grid.
    QString WhereText(int player, TGridCell cell, TGridSide side) const;
    // The line of the keys that play, the first time it is asked for in a run.
    void TellKeysOnce();

    // The player of the tab in front.
    int FrontPlayer() const;

private:
    const TMatchState& match_;
    const QTabWidget& pages_;
    std::array<QWidget*, 2> areas_;
    std::function<void(const QString&)> told_;
    // Per tab, the event whose message its label shows; F2 words it as the notice was worded.
    std::array<std::optional<TMatchEvent>, 2> onShow_;
    // The end of the match, until the next one begins.
    std::optional<TMatchEvent> result_;
    bool keysTold_ = false;
};

} // namespace vorlund
