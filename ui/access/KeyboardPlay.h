// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Play without a mouse and with a screen reader: the cell cursor on the drawing areas, its keys, the focus where
// the player acts, and what a reader is told as the game goes on. The main window reaches all of it through this
// one class; nothing here changes what a mouse player sees or hears.
#pragma once

#include "BoardAccessible.h"
#include "match/MatchEvents.h"

#include <QColor>
#include <QLoggingCategory>
#include <QObject>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class QKeyEvent;
class QPainter;
class QPushButton;
class QTabWidget;

namespace vorlund {

// Each text the reader is given, at the info level; silent unless QT_LOGGING_RULES turns it on
// ("vorlund.access.info=true" or "vorlund.*=true").
Q_DECLARE_LOGGING_CATEGORY(AccessLog)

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

class TKeyboardPlay : public QObject, public ICursorSource {
    Q_OBJECT
public:
    TKeyboardPlay(QWidget& window, const TMatchState& match, TPlayWidgets widgets);

    TGridCell CursorCell(int player) const override { return cursor_[player - 1]; }
    // The grid the owner acts on: the left one while the fleets are placed, the right one otherwise.
    TGridSide ActiveGrid(int player) const override;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PlayerOf(const QObject* area) const;
    bool HandleKey(int player, QKeyEvent* event);
    // Runs the window's key (Ctrl+N, F1-F3, Ctrl+Q) that reached the window while it was not the active one.
    bool WindowKey(const QKeyEvent* event);
    bool JumpKey(int player, const QKeyEvent* event);
    void MoveCursor(int player, TGridCell cell);
    void Activate(int player);
    void SendCursorFocus(int player);
    void SetKeysUsed(bool used);
    QString WhereText(int player) const;
    // Gives the text to the reader.
    void Speak(const QString& text);

    QWidget* Area(int player) const { return widgets_.areas[player - 1]; }

    QWidget& window_;
    const TMatchState& match_;
    TPlayWidgets widgets_;
    struct TWindowKey {
        QKeyCombination keys;
        std::function<void()> action;
    };
    std::vector<TWindowKey> windowKeys_;
    std::array<TGridCell, 2> cursor_{{{1, 1}, {1, 1}}};
    bool keysUsed_ = false;
    // Per player: the cursor's cell is the player's own choice: a key acted on the area, or Tab brought the focus
    // there, since the focus last came to it otherwise, a click, or the start of a placing or a battle. A shot
    // needs it.
    std::array<bool, 2> chosen_{};
    // The keys line has been told in this run.
    bool keysTold_ = false;
    // The message on show on each player's tab, as told, and whether it is a refused fleet's; the result of the
    // match once it is over, until the next one begins.
    std::array<QString, 2> onShow_;
    std::array<bool, 2> refusal_{};
    QString result_;
    bool wasPlacing_ = false;
    bool wasFighting_ = false;
    // A "1" typed as a row, so that "0" after it makes row 10.
    bool rowOne_ = false;
};

} // namespace vorlund
