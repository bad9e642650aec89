// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The cursor's keys and moves on the drawing areas, its outline, and where the focus goes.
#include "CellCursor.h"

#include "Notices.h"
#include "ReaderTexts.h"
#include "ReaderVoice.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vorlund {
namespace {

// The keys of the column letters and of the digits by their place on the keyboard (X11 and evdev key codes, as
// Qt gives them on xcb and Wayland), so that they act the same in the Russian and the Latin layout: the key that
// bears "Б" is also ",".
constexpr quint32 ColumnKeyCodes[BoardSize] = {41, 59, 40, 30, 46, 28, 47, 33, 56, 27}; // А Б В Г Д Е Ж З И К
constexpr quint32 DigitKeyCodes[10] = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};         // 0 1 ... 9

// The column (1..10) or the digit (0..9) a key stands for: by its key code, else (a synthetic event, or a key
// code a tool mapped for the moment) by the Cyrillic letter or the digit it types.
int ColumnOfKey(const QKeyEvent* event)
{
    for (int column = 1; column <= BoardSize; ++column)
        if (event->nativeScanCode() == ColumnKeyCodes[column - 1])
            return column;
    const QString typed = event->text().toUpper();
    for (int column = 1; column <= BoardSize; ++column)
        if (typed == ColumnLetter(column))
            return column;
    return 0;
}

int DigitOfKey(const QKeyEvent* event)
{
    for (int digit = 0; digit < 10; ++digit)
        if (event->nativeScanCode() == DigitKeyCodes[digit])
            return digit;
    const QString typed = event->text();
    return typed.size() == 1 && typed[0].isDigit() ? typed[0].digitValue() : -1;
}

} // namespace

bool IsActivationKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

TCellCursor::TCellCursor(const TMatchState& match, const TPlayWidgets& widgets, TReaderVoice& voice, QObject* parent)
    : QObject(parent), match_(match), areas_(widgets.areas), panels_(widgets.panels), press_(widgets.press),
      voice_(voice)
{
    for (int player = 1; player <= 2; ++player) {
        QWidget* area = Area(player);
        // A click gives the area the focus too; nothing is drawn for it unless a key is used.
        area->setFocusPolicy(Qt::StrongFocus);
        area->installEventFilter(this);
        area->setAccessibleDescription(KeysHelp);
        new TBoardAccessModel(area, player, *this, match, widgets.pages, player - 1);
        // Each area joins its panel's focus chain after the panel's own controls.
        QWidget::setTabOrder(widgets.lastBeforeArea[player - 1], area);
    }
    // The focus that settles on another control takes the reader away from the last cell. (A hand-over passes it
    // through the tab bar and a button of the page on its way to the area, within one step of the program.)
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (PlayerOf(now) == 0)
            QTimer::singleShot(0, this, [this] {
                if (PlayerOf(QApplication::focusWidget()) == 0)
                    focusGiven_.reset();
            });
    });
}

TGridSide TCellCursor::ActiveGrid(int) const
{
    return match_.Placing ? TGridSide::Left : TGridSide::Right;
}

bool TCellCursor::CursorShown(int player) const
{
    return keysUsed_ && Area(player)->hasFocus();
}

QRect TCellCursor::CursorCellRect(int player) const
{
    const TGridCell cell = CursorCell(player);
    return GridPlaceOf(match_, player, ActiveGrid(player)).Cell(cell.column, cell.row);
}

int TCellCursor::PlayerOf(const QObject* area) const
{
    if (area == areas_[0])
        return 1;
    return area == areas_[1] ? 2 : 0;
}

void TCellCursor::SetKeysUsed(bool used)
{
    if (keysUsed_ == used)
        return;
    keysUsed_ = used;
    for (QWidget* area : areas_)
        area->update();
}

bool TCellCursor::eventFilter(QObject* watched, QEvent* event)
{
    const int player = PlayerOf(watched);
    if (player == 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(player, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        SetKeysUsed(false);
        chosen_[player - 1] = false;
        // The cursor waits on the cell last clicked, where a key brings it back.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (const auto cell = GridPlaceOf(match_, player, ActiveGrid(player)).CellAt(at.x(), at.y()))
            cursor_[player - 1] = *cell;
        break;
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Brought by the player's own Tab, the cursor is where the player meant to come; brought by the game
        // (a battle begun, a turn handed over, a dialog closed), by the window coming back or by a click, it is
        // not yet the player's choice.
        const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        chosen_[player - 1] = byTab;
        if (byTab)
            SetKeysUsed(true);
        static_cast<QWidget*>(watched)->update();
        // The first time in a run that an area takes the focus other than by a click, the keys that play are
        // offered, to be told once the player pauses.
        const bool byClick = reason == Qt::MouseFocusReason;
        QTimer::singleShot(0, this, [this, player, byClick] {
            SendCursorFocus(player);
            if (!byClick)
                voice_.OfferKeysLine();
        });
        break;
    }
    case QEvent::FocusOut:
        static_cast<QWidget*>(watched)->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TCellCursor::HandleKey(int player, QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    TGridCell cell = CursorCell(player);
    const bool wasOne = std::exchange(rowOne_, false);
    switch (event->key()) {
    case Qt::Key_Left:
        cell.column = std::max(1, cell.column - 1);
        break;
    case Qt::Key_Right:
        cell.column = std::min(BoardSize, cell.column + 1);
        break;
    case Qt::Key_Up:
        cell.row = std::max(1, cell.row - 1);
        break;
    case Qt::Key_Down:
        cell.row = std::min(BoardSize, cell.row + 1);
        break;
    case Qt::Key_Home:
        cell.column = 1;
        break;
    case Qt::Key_End:
        cell.column = BoardSize;
        break;
    case Qt::Key_PageUp:
        cell.row = 1;
        break;
    case Qt::Key_PageDown:
        cell.row = BoardSize;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key does not fire shot after shot. A key pressed while the cursor is hidden (after a click)
        // only shows it: it must not act on a cell the player cannot see.
        // A shot also waits until the player has acted on this area by a key since the focus came to it: a
        // Space or Return meant for a button or a dialog and handed on after the focus moved here (the screen
        // reader's bridge hands keys on late) finds the cursor where the game put it, А1 when a battle begins.
        if (event->isAutoRepeat())
            return true;
        if (!CursorShown(player) || (match_.Fighting && !chosen_[player - 1])) {
            SetKeysUsed(true);
            chosen_[player - 1] = true;
            SendCursorFocus(player);
            // The reader has this cell in focus already as a rule, and passes over a focus given again in silence:
            // the press says what it did.
            voice_.Speak(PressCue(match_, player, ActiveGrid(player), CursorCell(player)));
            return true;
        }
        Activate(player);
        return true;
    default:
        rowOne_ = wasOne;
        if (!JumpKey(player, event))
            return false;
        chosen_[player - 1] = true;
        return true;
    }
    chosen_[player - 1] = true;
    if (cell == CursorCell(player)) {
        SetKeysUsed(true);
        voice_.Speak(EdgeCue);
        return true;
    }
    MoveCursor(player, cell);
    return true;
}

// A column letter moves the cursor to that column; a row number typed after it (1 to 10) to that row.
bool TCellCursor::JumpKey(int player, const QKeyEvent* event)
{
    TGridCell cell = CursorCell(player);
    if (const int column = ColumnOfKey(event)) {
        rowOne_ = false;
        cell.column = column;
    } else if (const int digit = DigitOfKey(event); digit >= 0) {
        if (digit == 0 && !rowOne_)
            return true;
        cell.row = digit == 0 ? BoardSize : digit;
        rowOne_ = digit == 1;
    } else {
        return false;
    }
    if (cell == CursorCell(player))
        SendCursorFocus(player);
    else
        MoveCursor(player, cell);
    SetKeysUsed(true);
    return true;
}

void TCellCursor::MoveCursor(int player, TGridCell cell)
{
    cursor_[player - 1] = cell;
    SetKeysUsed(true);
    Area(player)->update();
    SendCursorFocus(player);
}

void TCellCursor::Activate(int player)
{
    const TGridCell cell = CursorCell(player);
    const TGridSide side = ActiveGrid(player);
    const bool acts = PressActsAt(match_, player, side, cell);
    const QPoint centre = CursorCellRect(player).center();
    const bool placing = match_.Placing;
    // Exactly the press of a mouse at the centre of the cell, through the same handler.
    press_(player, centre.x(), centre.y());
    if (!acts)
        voice_.Speak(PressCue(match_, player, side, cell)); // a click there changes nothing either
    else if (placing && match_.Placing)
        voice_.Speak(CellAccessibleName(match_, player, TGridSide::Left, cell.column, cell.row));
}

void TCellCursor::SendCursorFocus(int player)
{
    QWidget* area = Area(player);
    TBoardAccessModel* model = TBoardAccessModel::Of(area);
    if (model == nullptr || !area->hasFocus())
        return;
    const TFocusGiven given{player, ActiveGrid(player), CursorCell(player)};
    const auto nameOf = [this](const TFocusGiven& focus) {
        return CellAccessibleName(match_, focus.player, focus.side, focus.cell.column, focus.cell.row);
    };
    // Orca takes an object of the same role, name and place on screen as the one it has in focus for that object,
    // and says nothing. The two drawing areas lie on one place of the screen, so after a hand-over the landing on a
    // cell of the same name as the other player's is told as a notice.
    const bool unheard = focusGiven_ && focusGiven_->player != player && focusGiven_->side == given.side
                         && focusGiven_->cell == given.cell && nameOf(*focusGiven_) == nameOf(given);
    // The cells' interfaces are made only for a screen reader.
    if (QAccessible::isActive())
        if (QAccessibleInterface* cell = model->CursorCellInterface()) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    focusGiven_ = given;
    if (unheard)
        voice_.Speak(nameOf(given));
}

void TCellCursor::PaintCursor(int player, QPainter& painter) const
{
    if (!CursorShown(player))
        return;
    const QRect cell = CursorCellRect(player);
    const int x1 = cell.left();
    const int y1 = cell.top();
    const int x2 = cell.left() + cell.width(); // the grid line on the cell's far side
    const int y2 = cell.top() + cell.height();
    // A 2-pixel ring over the cell's grid lines, with a 1-pixel halo outside it.
    const auto ring = [&painter](int left, int top, int right, int bottom, int width, QRgb colour) {
        const QColor c(colour);
        painter.fillRect(QRect(left, top, right - left + 1, width), c);
        painter.fillRect(QRect(left, bottom - width + 1, right - left + 1, width), c);
        painter.fillRect(QRect(left, top, width, bottom - top + 1), c);
        painter.fillRect(QRect(right - width + 1, top, width, bottom - top + 1), c);
    };
    ring(x1 - 2, y1 - 2, x2 + 2, y2 + 2, 1, CursorHaloColour);
    ring(x1 - 1, y1 - 1, x2 + 1, y2 + 1, 2, CursorColour);
}

void TCellCursor::BoardsDrawn()
{
    if ((match_.Placing && !wasPlacing_) || (match_.Fighting && !wasFighting_)) {
        cursor_ = {{{1, 1}, {1, 1}}};
        chosen_ = {};
    }
    wasPlacing_ = match_.Placing;
    wasFighting_ = match_.Fighting;
}

void TCellCursor::PageShown(int page)
{
    // The player acts on the drawing area: it takes the focus the panel would have had.
    if (panels_[page]->isVisible())
        Area(page + 1)->setFocus(Qt::OtherFocusReason);
}

} // namespace vorlund
