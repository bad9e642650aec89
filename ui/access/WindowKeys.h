// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The keys that act anywhere in the main window, kept when the window is not the active one.
#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace vorlund {

// Each key is a shortcut of the window, which Qt runs only while the window is the active one; a key that reaches
// the window while it is not (shown on a desktop without a window manager, or before the desktop has handed it the
// keyboard) runs from here instead, so that it is never lost.
class TWindowKeys : public QObject {
    Q_OBJECT
public:
    TWindowKeys(QWidget& window, QObject* parent);

    void Add(QKeyCombination keys, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the window's key that reached the window while it was not the active one.
    bool WindowKey(const QKeyEvent* event);

    struct TWindowKey {
        QKeyCombination keys;
        std::function<void()> action;
    };

    QWidget& window_;
    std::vector<TWindowKey> keys_;
};

} // namespace vorlund
