// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The new-game dialog: chooses the game mode and, for two players, their names.
#pragma once

#include "match/MatchState.h"
#include "ui/DialogFrame.h"
#include "ui/StretchedImage.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace vorlund {

// Shown modally by "Новая игра". Its result is Accepted only through Button1, which has then written the mode
// and the names into the match state; any other way of closing changes nothing. Created once, it keeps the
// selected mode and the typed names from one showing to the next.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // Reads AppDir from `match` (the background picture) and writes the mode and names there.
    explicit TForm2(TMatchState& match = Match, QWidget* parent = nullptr);

    TStretchedImage* Image1;
    QFrame* Panel0;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button1;

    void FormCreate();
    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowNameFields();

    TDialogFrame frame_;
    TMatchState& match_;
};

// The new-game dialog while it lives, else null; set by the windows' owner (ProgramWindows). The main window
// reaches its dialogs through Form2 and Form3; nothing needs to reach the main window so.
extern TForm2* Form2;

} // namespace vorlund
