// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The end of the desktop session as the system tells it: the logout signals on POSIX, WM_ENDSESSION on Windows.
#pragma once

#include <functional>
#include <vector>

class QObject;

namespace vorlund::platform {

// Called first in main, before anything slow, while the process has one thread.
//   POSIX    From then on, for the rest of the process, SIGTERM, SIGHUP and SIGINT only note that the session ends:
//            the handler writes a byte to a socket and stays installed to the last instruction, so a second signal
//            never ends the program by the default action while it closes.
//   Windows  Nothing to do: the session's end comes as a message to the program's windows.
void CatchSessionEnd();

// What told the end of the session before anything watched for it ("SIGTERM", say), or nullptr. Windows: always
// nullptr, as its message needs a window.
const char* SessionEndedEarly();

// What told the end of the session, in order of coming: "SIGTERM", "SIGHUP", "SIGINT"; "WM_ENDSESSION".
using TSessionEndHandler = std::function<void(const std::vector<const char*>& causes)>;

// While `owner` lives, onEnd runs in its thread whenever the end of the session is told:
//   POSIX    in the event loop, for the signals that came since it last ran (one that came before is acted on at the
//            first turn of the event loop);
//   Windows  inside the window procedure, for WM_ENDSESSION confirming that the session ends, once, before the
//            message's handling returns, as the system may end the process right after. WM_QUERYENDSESSION keeps
//            its default answer, yes: the game asks nothing before it closes.
void WatchSessionEnd(QObject& owner, TSessionEndHandler onEnd);

} // namespace vorlund::platform
