// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The end of a desktop session: the signals a logout sends, and the display going away, save the sound options
// as the close button does.
#pragma once

#include <QLoggingCategory>

class QString;

namespace vorlund {

// Notes of the window in the category "vorlund.window", silent unless turned on (QT_LOGGING_RULES=
// "vorlund.window=true" or "vorlund.*=true"): the signals received, the display lost, why the game ends with the
// exit code it does.
Q_DECLARE_LOGGING_CATEGORY(WindowLog)

class TForm1;

// Called first in main, before anything slow: from then on, for the rest of the process, SIGTERM, SIGHUP and SIGINT
// only note that the session ends (the handler writes a byte to a socket and stays installed to the last
// instruction, so a second signal never ends the program by the default action while it closes).
void CatchSessionSignals();

// Whether one of those signals has come.
bool SessionEndAsked();

// From now on, while the window lives, a signal closes the window, which saves the options, and ends the program's
// event loops with exit code 0; the closing runs in the event loop. A signal that came before is acted on at the
// first turn of the event loop (main asks SessionEndAsked() first, and then shows no window at all).
void HandleSessionEnd(TForm1& window);

// The display-loss hook of the message handler (see TDisplayLossHook), given Qt's message on the thread that sends
// it. Qt ends the program right after that message, on X11 on the window's thread or Xlib's, on Wayland most often
// on its own event thread while the window's thread goes on. This saves the options that the window of
// HandleSessionEnd last showed (TSettingsStorage::Remember), never touching the window itself, tells in
// vorlund.window what was saved, and ends the program with exit code 1 as Qt would, without exit-time destructors
// (which would run beside the threads still at work, the sound's among them). A save already under way on the
// window's thread is waited for and not repeated; a second report of the loss, from another thread, waits until the
// program ends.
[[noreturn]] void SaveOnDisplayLoss(const QString& message);

} // namespace vorlund
