// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the match flow needs from the window: the one interface between the flow and the screen.
#pragma once

#include "Colours.h"
#include "Effects.h"
#include "MatchEvents.h"

#include <QString>

namespace vorlund {

inline constexpr int PageOfPlayer1 = 0;
inline constexpr int PageOfPlayer2 = 1;

class IMatchHost {
public:
    virtual ~IMatchHost() = default;

    // Brings the window in line with the match state and repaints both drawing areas.
    virtual void DrawBoards() = 0;

    // The message label of player 1 or 2 (LabelMsg1 / LabelMsg2).
    virtual void SetMessageText(int player, const QString& text) = 0;
    virtual void SetMessageColour(int player, TColour colour) = 0;
    virtual void SetMessageVisible(int player, bool visible) = 0;

    // Makes the page active and gives its panel the keyboard focus when that panel is visible.
    virtual void ShowPage(int pageIndex) = 0;

    // Repaints the window at once and runs pending window messages. False once the window is
    // closing: the caller then abandons the rest of its steps.
    virtual bool Refresh() = 0;
    // Waits, with mouse input dropped. False once the window is closing.
    virtual bool Pause(int milliseconds) = 0;
    // Discards every mouse event that is waiting.
    virtual void FlushMouseInput() = 0;

    // Plays the effect when the shot-sound option ("Звук выстрела") is on; the flow asks whatever the option.
    virtual void PlayEffect(TEffect effect) = 0;
    // What just happened, beside the messages and steps above; a host ignores the events it does not need.
    virtual void Tell(const TMatchEvent& /*event*/) {}

    // Shows the new-game dialog modally; true only when it was confirmed, which has already
    // written the mode and the names into the match state.
    virtual bool ShowNewGameDialog() = 0;
    // Sets the game-over dialog's result text and colour and shows it modally.
    virtual void ShowGameOver(const QString& text, TColour colour) = 0;
};

} // namespace vorlund
