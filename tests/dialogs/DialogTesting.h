// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Running a modal dialog from a test, typing into it, and reading the visible controls back.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vorlund::dialog_testing {

// Shows the dialog modally and runs `whileShown` once it is up; whatever is still open afterwards is a
// failure and is closed. Returns the dialog's result.
inline int RunModal(QDialog& dialog, const std::function<void()>& whileShown)
{
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        ran = true;
        EXPECT_TRUE(dialog.isVisible());
        whileShown();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.done(-1);
        }
    });
    const int result = dialog.exec();
    EXPECT_TRUE(ran);
    return result;
}

// Types `text` into the widget one character at a time, as the keyboard would (any script, surrogate
// pairs kept together).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        i += length - 1;
    }
}

} // namespace vorlund::dialog_testing
