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

    // Speaks the event's notice and keeps what F2 repeats.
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
    // The message on show on each player's tab, as told, and whether it is a refused fleet's; the result of the
    // match once it is over, until the next one begins.
    std::array<QString, 2> onShow_;
    std::array<bool, 2> refusal_{};
    QString result_;
    bool keysTold_ = false;
};

} // namespace vorlund
