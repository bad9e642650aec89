// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the screen reader is told and what it repeats: the notices of the match's events, the answers of F1 to F3,
// the keys line when it can be heard, all given through one Speak.
#pragma once

#include "match/MatchEvents.h"
#include "match/MatchState.h"

#include <QLoggingCategory>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTabWidget;
class QWidget;

namespace vorlund {

// Each text the reader is given, at the info level; silent unless QT_LOGGING_RULES turns it on
// ("vorlund.access.info=true" or "vorlund.*=true").
Q_DECLARE_LOGGING_CATEGORY(AccessLog)

class TKeysLine;

// How long no key may be pressed before the keys line is given: what the start of a match makes the reader say
// has been queued by then, and a key pressed later makes the reader drop what it says, the line included.
inline constexpr std::chrono::milliseconds KeysLineAfterIdle{2000};
// A key pressed this long after the keys line was given may have cut it short; it is given again at the next
// pause, three times at most in a run. The line takes Orca 8 s at its default rate with the Russian voice
// (espeak-ng says its letters and numbers at some 12 characters a second), and the reader may still be saying
// what came before it.
inline constexpr std::chrono::milliseconds KeysLineSpeakingTime{10000};

class TReaderVoice {
public:
    // `areas`: ImageU1 and ImageU2, whose status lines carry the notices; `told` hears each text as it is given.
    TReaderVoice(const TMatchState& match, const QTabWidget& pages, std::array<QWidget*, 2> areas,
                 std::function<void(const QString&)> told);
    ~TReaderVoice();

    // Gives the text to the reader, from the drawing area that has the focus, else from the one of the tab in front.
    void Speak(const QString& text);

    // Speaks the event's notice. A message becomes the one F2 repeats for its tab until the tab's label is hidden or
    // emptied (MessageWithdrawn); the result, which the game-over dialog speaks, is what F2 gives from the end of a
    // match until the next one begins.
    void Tell(const TMatchEvent& event);
    void MessageWithdrawn(int player);

    // F2's answer for the tab in front, empty when nothing is on show.
    QString LastMessage() const;
    // F1's answer for a player whose cursor stands on the cell of the grid; before any match, how to start one.
    QString WhereText(int player, TGridCell cell, TGridSide side) const;
    // No match has begun in this run (the state at start-up).
    bool NoGameYet() const;
    // The line of the keys that play, the first time a drawing area takes the focus other than by a click: given
    // once no key has been pressed for KeysLineAfterIdle, and again at the next such pause when a key came while
    // it was being said.
    void OfferKeysLine();
    // The line of the keys that play, asked for (F1 twice); then no more by itself.
    void TellKeys();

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
    std::unique_ptr<TKeysLine> keysLine_;
};

} // namespace vorlund
