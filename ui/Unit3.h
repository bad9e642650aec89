// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game-over dialog: "КОНЕЦ ИГРЫ" above the result text that the caller sets.
#pragma once

#include "match/Host.h"
#include "match/MatchState.h"
#include "ui/DialogFrame.h"
#include "ui/StretchedImage.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vorlund {

// Shown modally when a match ends; its result is not used. Created once and shown as often as needed.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // Reads AppDir from `match` for the background picture.
    explicit TForm3(const TMatchState& match = Match, QWidget* parent = nullptr);

    TStretchedImage* Image1;
    QFrame* Panel0;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;

    void FormCreate();

    // The result line: its text, shown as plain text, and its font colour, and the words a screen reader is given
    // for it. Stays until the next call.
    void SetResultText(const QString& caption, TColour colour, const QString& spoken);

private:
    TDialogFrame frame_;
    const TMatchState& match_;
};

// The game-over dialog while it lives, else null; set by the windows' owner (ProgramWindows).
extern TForm3* Form3;

} // namespace vorlund
