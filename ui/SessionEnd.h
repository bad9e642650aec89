// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The end of a desktop session: the session's end as the system tells it, and the display going away, save the sound
// options as the close button does.
#pragma once

#include <QLoggingCategory>

class QString;

namespace vorlund {

// Notes of the window in the category "vorlund.window", silent unless turned on (QT_LOGGING_RULES=
// "vorlund.window=true" or "vorlund.*=true"): the signals received, the display lost, why the game ends with the
// exit code it does.
Q_DECLARE_LOGGING_CATEGORY(WindowLog)

class TForm1;

// Whether the end of the session was told before the window was shown (platform::SessionEndedEarly()).
bool SessionEndAsked();

// From now on, while the window lives, the end of the session (platform::WatchSessionEnd: a logout signal, or
// Windows' WM_ENDSESSION) closes the window, which saves the options, and ends the program's event loops with exit
// code 0. A signal that came before is acted on at the first turn of the event loop (main asks SessionEndAsked()
// first, and then shows no window at all).
void HandleSessionEnd(TForm1& window);

// Qt ends the program at once (exit(1) on X11, _exit(1) on Wayland) right after telling that the connection to the
// display broke. Given each of Qt's messages on the thread that sends it, this saves the options of the window
// handed to HandleSessionEnd when the message is that one and comes on the window's thread: before the program
// ends, with everything still in place. Returns whether it was that message.
bool SaveOnDisplayLoss(const QString& message);

} // namespace vorlund
