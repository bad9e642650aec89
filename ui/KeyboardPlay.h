// Play without a mouse: the cell cursor on the drawing areas, Space/Enter as a click, focus hand-over, shortcuts,
// and what a screen reader is told as the game goes on.
#pragma once

#include "BoardAccessible.h"
#include "rules/shots.h"

#include <QColor>
#include <QObject>
#include <QRect>

#include <array>

class QKeyEvent;
class QLabel;
class QPainter;

namespace vorlund {

class TBoardImage;
class TForm1;

// The keys that act on a drawing area as a click does. While the window pauses or repaints in the middle of a
// move they are dropped, as mouse presses are: a queued key would fire a shot the player never aimed.
bool IsActivationKey(const QKeyEvent* event);

// The cursor's outline: a colour no board colour uses, with a white halo that keeps it clear of the blue and
// green inks and the dark grid border.
inline constexpr QRgb CursorColour = qRgb(255, 0, 255);
inline constexpr QRgb CursorHaloColour = qRgb(255, 255, 255);

class TKeyboardPlay : public QObject, public ICursorSource {
    Q_OBJECT
public:
    TKeyboardPlay(TForm1& window, const TMatchState& match);

    TGridCell CursorCell(int player) const override { return cursor_[player - 1]; }
    // The grid the owner acts on: the left one while the fleets are placed, the right one otherwise.
    TGridSide ActiveGrid(int player) const override;
    // The outline is shown only while the area has the focus and the last input on a drawing area was a key:
    // a player who uses only the mouse never sees it.
    bool CursorShown(int player) const;
    // The cursor's cell in the area's pixels.
    QRect CursorCellRect(int player) const;

    // The window tells of each message that appears or changes on a visible message label.
    void MessageShown(const QLabel* label);
    // The window tells of each shot of the computer once the boards show it: announced with its cell and outcome.
    void ComputerShotShown(int column, int row, TShotResult result);
    // Gives the text to the screen reader without changing anything on screen: as a notification, which Orca
    // speaks whatever has the focus (Qt's AT-SPI bridge passes no text with name or description changes).
    void Announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PlayerOf(const QObject* area) const;
    bool HandleKey(int player, QKeyEvent* event);
    void MoveCursor(int player, TGridCell cell);
    void Activate(int player);
    void SendCursorFocus(int player);
    void PaintCursor(int player, QPainter& painter) const;
    void SetKeysUsed(bool used);

    TBoardImage* Area(int player) const { return areas_[player - 1]; }

    TForm1& window_;
    const TMatchState& match_;
    // Kept apart from the window: the areas' events still arrive while the window is being destroyed.
    std::array<TBoardImage*, 2> areas_;
    std::array<TGridCell, 2> cursor_{{{1, 1}, {1, 1}}};
    bool keysUsed_ = false;
};

} // namespace vorlund
