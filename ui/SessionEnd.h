// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The end of a desktop session: the signals a logout sends, and the display going away, save the sound options
// as the close button does.
#pragma once

namespace vorlund {

class TForm1;

// From now on, while the window lives:
// - SIGTERM, SIGHUP and SIGINT close the window, which saves the options, and end the program's event loops
//   with exit code 0. The signal handler only writes a byte to a socket; the closing runs in the event loop.
//   Once the window is gone these signals end the program at once again, as by default.
// - When the program ends through exit() on the window's thread while the window lives (Qt's X11 plug-in does
//   so when the connection to the display breaks), the options are saved on the way out, unless a save has
//   already happened.
void HandleSessionEnd(TForm1& window);

} // namespace vorlund
