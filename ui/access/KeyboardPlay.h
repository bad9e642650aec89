// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Play without a mouse and with a screen reader: the cell cursor on the drawing areas, its keys, the focus where
// the player acts, the window's keys, and what a reader is told as the game goes on. The main window reaches all of
// it through this one class; nothing here changes what a mouse player sees or hears.
#pragma once

#include "match/MatchEvents.h"
#include "match/MatchState.h"

#include <QObject>
#include <QRect>
#include <QRgb>

#include <array>
#include <functional>
#include <memory>

class QKeyEvent;
class QPainter;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vorlund {

class TCellCursor;
class TReaderVoice;
class TWindowKeys;

// The keys that act on a drawing area as a click does. While the window pauses or repaints in the middle of a
// move they are dropped, as mouse presses are: a queued key would fire a shot the player never aimed.
bool IsActivationKey(const QKeyEvent* event);

// The cursor's outline: a colour no board colour uses, with a white halo that keeps it clear of the blue and
// green inks and the dark grid border.
inline constexpr QRgb CursorColour = qRgb(255, 0, 255);
inline constexpr QRgb CursorHaloColour = qRgb(255, 255, 255);

// The window's controls the extension works with, per player (index 0 for player 1), and the window's own
// handlers it calls.
struct TPlayWidgets {
    QTabWidget* pages;
    std::array<QWidget*, 2> areas;          // ImageU1, ImageU2
    std::array<QWidget*, 2> panels;         // Panel1, Panel2
    std::array<QWidget*, 2> lastBeforeArea; // the control after which Tab reaches the area
    QPushButton* newGame;
    std::function<void(int player, int x, int y)> press; // a mouse press on a drawing area
    std::function<void()> newGameClick;
};

// The face of three parts: the cell cursor (CellCursor.h), the window's keys (WindowKeys.h) and the reader's voice
// and memory (ReaderVoice.h).
class TKeyboardPlay : public QObject {
    Q_OBJECT
public:
    TKeyboardPlay(QWidget& window, const TMatchState& match, const TPlayWidgets& widgets);
    ~TKeyboardPlay() override;

    TGridCell CursorCell(int player) const;
    // The grid the owner acts on: the left one while the fleets are placed, the right one otherwise.
    TGridSide ActiveGrid(int player) const;
    // The outline is shown only while the area has the focus and the last input on a drawing area was a key:
    // a player who uses only the mouse never sees it.
    bool CursorShown(int player) const;
    // The cursor's cell in the area's pixels.
    QRect CursorCellRect(int player) const;
    // Draws the outline over the area's picture when it is shown.
    void PaintCursor(int player, QPainter& painter) const;

    // What the window tells: what happened in the match; a message label was hidden or emptied; the boards were
    // redrawn; a page was brought to the front (or came back after a dialog).
    void Tell(const TMatchEvent& event);
    void MessageWithdrawn(int player);
    void BoardsDrawn();
    void PageShown(int page);

    // What F2 repeats for the player of the tab in front: the game's message a sighted player sees there, as the
    // reader was told it, and the result once a match is over; empty when there is none.
    QString LastMessage() const;

signals:
    // Each text given to the reader, as it is given.
    void Told(const QString& text);

private:
    std::unique_ptr<TReaderVoice> voice_;
    TCellCursor* cursor_;
    TWindowKeys* windowKeys_;
};

} // namespace vorlund
