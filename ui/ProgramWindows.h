// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program's three windows: made in the program's order, the dialogs published as Form2 and Form3.
#pragma once

#include "match/MatchState.h"
#include "sound/SoundBackend.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace vorlund {

class TForm1;
class TForm2;
class TForm3;

// Owns the main window and keeps the globals Form2 and Form3 (Unit2.h, Unit3.h) pointing at the dialogs, which are
// the main window's children (Qt's ownership: they stay on top of it and go with it); the program, the window
// tests, the window benchmarks and the screenshot program all make their windows through it.
class TProgramWindows {
public:
    // Makes the main window on `match`; appDir empty: the folder of the running executable. The sound back end
    // must outlive the windows.
    TProgramWindows(TMatchState& match, ISoundBackend& sound, const QString& appDir = QString());
    // Clears the globals, then destroys the dialogs while the main window is still whole, then the main window
    // (which saves the sound options).
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    // Makes the new-game and game-over dialogs on the same match state, unless they exist. The program makes
    // them once the main window's first frame is on the screen, so that they do not delay it; a game that needs
    // one earlier has the main window make them then.
    void MakeDialogs();

    TForm1& MainWindow() const { return *mainWindow_; }
    TForm2& NewGameDialog() const;
    TForm3& GameOverDialog() const;

private:
    TMatchState& match_;
    std::unique_ptr<TForm1> mainWindow_;
    // Owned by the main window; null once gone, so that none is ever deleted twice.
    QPointer<TForm2> newGameDialog_;
    QPointer<TForm3> gameOverDialog_;
};

} // namespace vorlund
