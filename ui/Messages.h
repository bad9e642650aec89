// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What becomes of Qt's messages in the game: kept while the window system opens, filtered by category, and seen by
// the display-loss hook before Qt ends the program.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace vorlund {

// Writes a message out, as Qt's own handler does.
using TMessageOutput = void (*)(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Whether a message is written out once the window system is open. Errors that end the program always are; every
// other message only when the player gave logging rules (QT_LOGGING_RULES or QT_LOGGING_CONF), as those rules allow:
// the game's own categories (vorlund.*), Qt's own messages and the notes of the libraries the game uses (no sound
// device, say). Without rules nothing else is written, whichever thread sends it and whenever: a category that
// escaped its filter (one first used while the process ends, after Qt's registry of categories is gone, starts
// with every level on) stays silent too.
bool IsMessageShown(QtMsgType type, const char* category, bool rulesGiven);

// Whether the message is the one Qt sends right before it ends the program because the connection to the display
// broke: "The X11 connection broke…" (then exit(1), or Xlib's own report of the error and exit(1)), "The Wayland
// connection broke…" or "The Wayland connection experienced a fatal error…" (then _exit(1)).
bool IsDisplayLoss(const QString& message);

// Qt's messages while it opens the window system, kept until it is known whether that failed: when it fails, the
// player sees Qt's own reasons (no display, a missing plug-in) and the program ends with exit code 1 instead of an
// abort. Safe from any thread.
class TOpeningMessages {
public:
    explicit TOpeningMessages(TMessageOutput output) : output_(output) {}

    // While the window system is opening, keeps the message and returns true; a fatal message means that none
    // opened: the messages kept are written out, then this one as a critical one, and the process ends with exit
    // code 1 at once. Once it is open, returns false and keeps nothing.
    bool Keep(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // The window system is open: the messages kept are written out when `show`, else dropped.
    void Opened(bool show);

private:
    struct TKeptMessage {
        QtMsgType type;
        const char* category; // a logging category's name: it lives as long as the program
        QString text;
    };
    void WriteKept();

    TMessageOutput output_;
    std::atomic<bool> open_{false};
    // Guards the list and the moment the window system is found open.
    std::mutex lock_;
    QList<TKeptMessage> kept_;
};

// Called with the message that tells of a lost display (IsDisplayLoss), on the thread that sends it, once the
// message itself has been written out or dropped: Qt ends the program as soon as the hook returns, so the hook may
// end the program itself. The messages kept while the window system opened are written out first (with rules).
using TDisplayLossHook = void (*)(const QString& message);

// Installs the game's message handler, which writes through Qt's own. Called in main before the application object
// is made, while the process has one thread; reads once whether the player gave logging rules.
void InstallMessageHandler(TDisplayLossHook displayLoss);

// The application object stands and a window system is open: the messages kept meanwhile are dropped, or with
// logging rules given written out.
void WindowSystemOpened();

} // namespace vorlund
