// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The cell cursor of the two drawing areas: its keys and moves, its outline, the press at its cell, and the focus
// where the player acts.
#pragma once

#include "BoardAccessible.h"
#include "KeyboardPlay.h"

#include <QObject>
#include <QRect>

#include <array>
#include <optional>

class QKeyEvent;
class QPainter;

namespace vorlund {

class TReaderVoice;

class TCellCursor : public QObject, public ICursorSource {
    Q_OBJECT
public:
    // Makes the areas of `widgets` take the focus and the keys, and gives each its accessible grids; the voice tells
    // the reader what the cursor meets.
    TCellCursor(const TMatchState& match, const TPlayWidgets& widgets, TReaderVoice& voice, QObject* parent);

    TGridCell CursorCell(int player) const override { return cursor_[player - 1]; }
    TGridSide ActiveGrid(int player) const override;
    bool CursorShown(int player) const;
    QRect CursorCellRect(int player) const;
    void PaintCursor(int player, QPainter& painter) const;

    // The boards were redrawn: a new game and the battle start with each cursor at А1.
    void BoardsDrawn();
    // A page came to the front: its area takes the focus when its panel is visible.
    void PageShown(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PlayerOf(const QObject* area) const;
    bool HandleKey(int player, QKeyEvent* event);
    bool JumpKey(int player, const QKeyEvent* event);
    void MoveCursor(int player, TGridCell cell);
    void Activate(int player);
    void SendCursorFocus(int player);
    void SetKeysUsed(bool used);

    QWidget* Area(int player) const { return areas_[player - 1]; }

    // The cell the reader was last given the focus of, while the focus stays on a drawing area.
    struct TFocusGiven {
        int player;
        TGridSide side;
        TGridCell cell;
    };

    const TMatchState& match_;
    std::array<QWidget*, 2> areas_;
    std::array<QWidget*, 2> panels_;
    std::function<void(int player, int x, int y)> press_;
    TReaderVoice& voice_;
    std::array<TGridCell, 2> cursor_{{{1, 1}, {1, 1}}};
    bool keysUsed_ = false;
    // Per player: the cursor's cell is the player's own choice: a key acted on the area, or Tab brought the focus
    // there, since the focus last came to it otherwise, a click, or the start of a placing or a battle. A shot
    // needs it.
    std::array<bool, 2> chosen_{};
    bool wasPlacing_ = false;
    bool wasFighting_ = false;
    // A "1" typed as a row, so that "0" after it makes row 10.
    bool rowOne_ = false;
    std::optional<TFocusGiven> focusGiven_;
};

} // namespace vorlund
