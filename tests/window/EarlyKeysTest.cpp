// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ctrl+N as soon as the window is on the screen: before the program has made its dialogs, and while the
// window has not been given the keyboard (a desktop without a window manager).
#include "WindowTesting.h"

#include <qpa/qwindowsysteminterface.h>

namespace vorlund::window_testing {
namespace {

class EarlyKeys : public WindowTest {};

TEST_F(EarlyKeys, CtrlNBeforeTheDialogsAreMadeOpensTheNewGameDialog)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "the window active" : "the window not active");
        Open(false);
        ASSERT_EQ(Form2, nullptr);
        ASSERT_TRUE(WaitUntil([this] { return QApplication::activeWindow() == window; }))
            << "the window does not take the keyboard as it appears";
        if (!active) {
            QWindowSystemInterface::handleWindowActivated(nullptr);
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == nullptr; }));
        }
        TModalCloser closer([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
        // As the window system delivers it: the shortcuts first, then the window's focus.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window->windowHandle(), QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window->windowHandle(), QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(closer.Seen().size(), 1U) << "Ctrl+N was lost";
        EXPECT_NE(qobject_cast<TForm2*>(closer.Seen().front().dialog.data()), nullptr);
        EXPECT_TRUE(Match.Finished) << "the dialog was cancelled";
        Close();
    }
}

} // namespace
} // namespace vorlund::window_testing
