// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The making and unmaking of the program's three windows, and the dialogs' globals set and cleared.
#include "ui/ProgramWindows.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace vorlund {

TProgramWindows::TProgramWindows(TMatchState& match, ISoundBackend& sound, const QString& appDir)
    : match_(match), mainWindow_(std::make_unique<TForm1>(match, sound, appDir))
{
    mainWindow_->MakeDialogs = [this] { MakeDialogs(); };
}

TProgramWindows::~TProgramWindows()
{
    mainWindow_->MakeDialogs = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    delete gameOverDialog_.data();
    delete newGameDialog_.data();
    mainWindow_.reset();
}

TForm2& TProgramWindows::NewGameDialog() const
{
    return *newGameDialog_;
}

TForm3& TProgramWindows::GameOverDialog() const
{
    return *gameOverDialog_;
}

void TProgramWindows::MakeDialogs()
{
    if (newGameDialog_)
        return;
    newGameDialog_ = new TForm2(match_, mainWindow_.get());
    Form2 = newGameDialog_;
    gameOverDialog_ = new TForm3(match_, mainWindow_.get());
    Form3 = gameOverDialog_;
}

} // namespace vorlund
