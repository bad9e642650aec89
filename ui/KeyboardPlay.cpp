// The keyboard cursor, its keys and shortcuts, the focus hand-over and the screen reader's announcements.
#include "KeyboardPlay.h"

#include "match/PlayerName.h"
#include "match/ShotFeedback.h"

#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

namespace vorlund {

// Gives the two drawing areas a keyboard cursor. An event filter turns keys into cursor moves or
// into a call of the area's mouse handler, a paint hook draws a ring round the current cell, and
// an accessibility model per area tells a screen reader about it. Each player, numbered 1 or 2,
// has a separate cell in cursor_, while keysUsed_ is shared: keys and Tab turn the ring on, a
// mouse press turns it off. Game messages take their own path through Announce. The window's areas
// must exist before the constructor runs, because it copies their pointers.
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

TKeyboardPlay::TKeyboardPlay(TForm1& window, const TMatchState& match)
    : QObject(&window), window_(window), match_(match), areas_{window.ImageU1, window.ImageU2}
{
    TBoardImage* areas[] = {window.ImageU1, window.ImageU2};
    for (int player = 1; player <= 2; ++player) {
        TBoardImage* area = areas[player - 1];
        // A click gives the area the focus too; nothing is drawn for it unless a key is used.
        area->setFocusPolicy(Qt::StrongFocus);
        area->installEventFilter(this);
        area->PaintOver = [this, player](QPainter& painter) { PaintCursor(player, painter); };
        // No pointer is kept here: the model lives as a child of the area and is found again
        // through TBoardAccessModel::Of.
        new TBoardAccessModel(area, player, *this, match);
    }
    // Each area joins its panel's focus chain after the panel's own controls.
    QWidget::setTabOrder(window.CheckBoxSound2, window.ImageU1);
    QWidget::setTabOrder(window.CheckBoxSound2_2, window.ImageU2);

    auto* newGame = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &window);
    connect(newGame, &QShortcut::activated, this, [this] {
        // As the button: only while "Новая игра" is on show.
        if (!window_.ButtonnewGame1->isHidden())
            window_.ButtonnewGame1Click();
    });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    // Closing goes through the window's close event, so the window can still refuse it.
    connect(quit, &QShortcut::activated, &window, &QWidget::close);
}

TGridSide TKeyboardPlay::ActiveGrid(int) const
{
    // The player does not matter: both cursors stand on the left grid during placement and on the
    // right one at other times.
    return match_.Placing ? TGridSide::Left : TGridSide::Right;
}

bool TKeyboardPlay::CursorShown(int player) const
{
    const TBoardImage* area = Area(player);
    return keysUsed_ && area->hasFocus();
}

QRect TKeyboardPlay::CursorCellRect(int player) const
{
    // The cell size is read on each call, so the rectangle follows a change of scale. With cells
    // of 20 pixels, column 3 of row 2 starts 40 pixels right of the grid's edge and 20 below its
    // top.
    const int c = match_.CellSize;
    const int left = ActiveGrid(player) == TGridSide::Left ? GridLeft : RightGridLeft(GridLeft, c);
    const TGridCell cell = CursorCell(player);
    return QRect(left + (cell.column - 1) * c, GridTop + (cell.row - 1) * c, c, c);
}

int TKeyboardPlay::PlayerOf(const QObject* area) const
{
    if (area == areas_[0])
        return 1;
    // Zero means that the object is neither area; the event filter then leaves the event alone.
    return area == areas_[1] ? 2 : 0;
}

void TKeyboardPlay::SetKeysUsed(bool used)
{
    if (keysUsed_ == used)
        return;
    keysUsed_ = used;
    // The flag is common to both areas, so both are repainted.
    for (TBoardImage* area : areas_)
        area->update();
}

bool TKeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    const int player = PlayerOf(watched);
    if (player == 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // True swallows the key; false lets the area have it, which keeps Tab moving the focus.
        return HandleKey(player, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        SetKeysUsed(false);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons leave the flag as it was, so a click does not bring up the ring, while
        // returning to the window keeps a ring that was in use.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            SetKeysUsed(true);
        // The ring depends on the focus as well as on the flag, so a repaint is due even when the
        // flag did not change.
        static_cast<QWidget*>(watched)->update();
        // After Qt's own focus notice for the area, so the reader lands on the cell.
        QTimer::singleShot(0, this, [this, player] { SendCursorFocus(player); });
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

bool TKeyboardPlay::HandleKey(int player, QKeyEvent* event)
{
    // Shift is not in this list, so Shift with an arrow still moves the cursor.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    TGridCell cell = CursorCell(player);
    switch (event->key()) {
    case Qt::Key_Left:
        // Moves stop at the edge instead of wrapping: Left in column 1 stays in column 1.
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
        // A held key does not fire shot after shot.
        if (!event->isAutoRepeat())
            Activate(player);
        // The repeats are swallowed too, although they do nothing.
        return true;
    default:
        return false;
    }
    // This runs even when the edge stopped the move, so any navigation key brings up the ring.
    MoveCursor(player, cell);
    return true;
}

void TKeyboardPlay::MoveCursor(int player, TGridCell cell)
{
    // Compared before the assignment below; a key that leaves the cell unchanged keeps the
    // announcement and sends no focus event.
    const bool moved = !(cell == cursor_[player - 1]);
    cursor_[player - 1] = cell;
    TBoardImage* area = Area(player);
    SetKeysUsed(true);
    area->update();
    if (moved) {
        // The stored message is cleared before the focus event, otherwise the reader could find it
        // as the description of the new cell.
        if (TBoardAccessModel* model = TBoardAccessModel::Of(area))
            model->SetAnnouncement(QString());
        SendCursorFocus(player);
    }
}

void TKeyboardPlay::Activate(int player)
{
    SetKeysUsed(true);
    TBoardImage* area = Area(player);
    // The centre lies well inside the cell: for one starting at 100 and 20 pixels wide, x is 109.
    const QPoint centre = CursorCellRect(player).center();
    // Exactly the press of a mouse at the centre of the cell, through the same handler.
    if (area->OnMouseDown)
        area->OnMouseDown(centre.x(), centre.y());
}

void TKeyboardPlay::SendCursorFocus(int player)
{
    TBoardImage* area = Area(player);
    TBoardAccessModel* model = TBoardAccessModel::Of(area);
    // The focus is tested again because the call from FocusIn is delayed by a timer, and the focus
    // may have moved on by then.
    if (model == nullptr || !area->hasFocus() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = model->CursorCellInterface()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TKeyboardPlay::PaintCursor(int player, QPainter& painter) const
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
        // All four edges are inclusive, hence the + 1 in the widths and heights.
        const QColor c(colour);
        painter.fillRect(QRect(left, top, right - left + 1, width), c);
        painter.fillRect(QRect(left, bottom - width + 1, right - left + 1, width), c);
        painter.fillRect(QRect(left, top, width, bottom - top + 1), c);
        painter.fillRect(QRect(right - width + 1, top, width, bottom - top + 1), c);
    };
    // For a cell from 100 with width 20, the far line is at 120. The halo takes columns 98 and
    // 122, the ring 99 to 100 and 120 to 121, so the two do not overlap.
    ring(x1 - 2, y1 - 2, x2 + 2, y2 + 2, 1, CursorHaloColour);
    ring(x1 - 1, y1 - 1, x2 + 1, y2 + 1, 2, CursorColour);
}

void TKeyboardPlay::MessageShown(const QLabel* label)
{
    // A label on a hidden tab page does not count as visible, so its message is not announced.
    if (label->isVisible() && !label->text().isEmpty())
        Announce(label->text());
}

void TKeyboardPlay::ComputerShotShown(int column, int row, TShotResult result)
{
    Announce(match_.PlayerName2 + QStringLiteral(": ") + CellCoordinate(column, row) + QStringLiteral(" — ")
             + QString::fromUtf8(FeedbackFor(result).Outcome));
}

void TKeyboardPlay::Announce(const QString& message)
{
    const QString text = SpokenText(message);
    // The notice goes out from the drawing area of the tab in front; the focused cell keeps it as its
    // description, so a reader that asks where it is hears it again.
    QWidget* focus = QApplication::focusWidget();
    TBoardAccessModel* focused = TBoardAccessModel::Of(focus);
    if (focused != nullptr) {
        // The text is stored before the change event goes out, since a reader may ask for the
        // description as soon as it hears of the change.
        focused->SetAnnouncement(text);
        QAccessibleInterface* cell = QAccessible::isActive() ? focused->CursorCellInterface() : nullptr;
        if (cell != nullptr) {
            QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
    TBoardImage* front = window_.PageControl1->currentIndex() == PageOfPlayer1 ? window_.ImageU1 : window_.ImageU2;
    // A focused area takes precedence; the front tab's area serves when the focus is elsewhere,
    // for instance on a button.
    TBoardAccessModel* model = focused != nullptr ? focused : TBoardAccessModel::Of(front);
    if (model != nullptr)
        model->Notify(text);
}

} // namespace vorlund
