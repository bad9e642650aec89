// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The window's keys as shortcuts, and their fallback while the window is not the active one.
#include "WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace vorlund {

TWindowKeys::TWindowKeys(QWidget& window, QObject* parent) : QObject(parent), window_(window)
{
    // A key no control of the window took comes to the window itself.
    window_.installEventFilter(this);
}

void TWindowKeys::Add(QKeyCombination keys, std::function<void()> action)
{
    connect(new QShortcut(QKeySequence(keys), &window_), &QShortcut::activated, this, action);
    keys_.push_back({keys, std::move(action)});
}

bool TWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::KeyPress && WindowKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool TWindowKeys::WindowKey(const QKeyEvent* event)
{
    // The active window's keys went to its shortcuts already.
    if (QApplication::activeWindow() == &window_)
        return false;
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A letter by its place on the keyboard as well, as a shortcut matches it in any layout.
    constexpr quint32 KeyCodeOfN = 57;
    const Qt::Key key = modifiers != Qt::NoModifier && event->nativeScanCode() == KeyCodeOfN
                            ? Qt::Key_N
                            : static_cast<Qt::Key>(event->key());
    for (const TWindowKey& windowKey : keys_)
        if (windowKey.keys == QKeyCombination(modifiers, key)) {
            windowKey.action();
            return true;
        }
    return false;
}

} // namespace vorlund
