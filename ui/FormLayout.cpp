// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The layout helpers of the three windows.
#include "ui/FormLayout.h"

#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vorlund {

namespace {

// The window library rounds anchored positions the way MulDiv does: to the nearest, halves away from zero.
int MulDiv(int value, int numerator, int denominator)
{
    // An empty design size gives a zero denominator; the position then stays unscaled instead of
    // dividing by zero.
    if (denominator == 0)
        return value;
    // The product is taken in double, so large coordinates cannot overflow int: 5 * 1 / 2 gives
    // 2.5 and rounds to 3.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

void SetTextColour(QWidget* widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void SetButtonFaceBackground(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    widget->setPalette(palette);
}

QFrame* MakeRaisedPanel(QWidget* parent, const QColor& colour, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the parent would
    // show through the panel.
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (!screen)
        return;
    window->move(FirstWindowPosition(window->frameGeometry().size(), screen->availableGeometry()));
}

TAnchors::TAnchors(QWidget* parent, QSize designSize) : QObject(parent), parent_(parent), designSize_(designSize)
{
    parent->installEventFilter(this);
}

void TAnchors::Add(QWidget* control, TKind kind)
{
    // The design geometry is recorded before the control is moved, since every later placement
    // starts from it. The entry keeps a plain pointer, so the control must live as long as Update
    // can run.
    entries_.push_back(TEntry{control, kind, control->geometry()});
    control->setGeometry(Place(kind, control->geometry(), designSize_, parent_->size()));
}

void TAnchors::Update()
{
    // Starting from the design geometry each time keeps rounding errors from adding up over many
    // resizes.
    for (const TEntry& entry : entries_)
        entry.control->setGeometry(Place(entry.kind, entry.design, designSize_, parent_->size()));
}

QRect TAnchors::Place(TKind kind, const QRect& design, QSize designSize, QSize parentSize)
{
    switch (kind) {
    case BottomOnly: {
        // In a design 100 wide and 200 high, a 20 by 20 control at (60, 170) has centre 70 and
        // bottom gap 10. A parent of 150 by 260 moves the centre to 105, so the control lands at
        // (95, 230).
        const int designCentre = design.left() + design.width() / 2;
        const int centre = MulDiv(designCentre, parentSize.width(), designSize.width());
        const int bottomGap = designSize.height() - (design.top() + design.height());
        return QRect(centre - design.width() / 2, parentSize.height() - bottomGap - design.height(), design.width(),
                     design.height());
    }
    case LeftTopRight:
        // A control 200 wide in a design of 300 becomes 150 wide in a parent of 250; in a parent
        // of 80 the sum is -20, which is held at 0.
        return QRect(design.left(), design.top(), std::max(0, design.width() + parentSize.width() - designSize.width()),
                     design.height());
    }
    return design;
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event)
{
    // The parent already has its new size when this event arrives, and the event is passed on so
    // that the parent handles it as well.
    if (watched == parent_ && event->type() == QEvent::Resize)
        Update();
    return QObject::eventFilter(watched, event);
}

} // namespace vorlund
