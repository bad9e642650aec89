// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The new-game dialog: its controls, the name fields that follow the mode, and the writing of mode and names.
#include "ui/Unit2.h"

#include "match/GameTexts.h"
#include "match/PlayerName.h"
#include "ui/FormFonts.h"
#include "ui/FormLayout.h"
#include "ui/access/ReaderTexts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

namespace vorlund {

TForm2* Form2 = nullptr;

namespace {

constexpr QSize ClientSize(346, 277);
// The panel's size in the layout; the anchored start button is placed relative to it.
constexpr QSize PanelDesignSize(313, 247);

} // namespace

TForm2::TForm2(TMatchState& match, QWidget* parent)
    : QDialog(parent, FixedDialogFlags),
      frame_(MakeDialogFrame(this, NewGameTitle, ClientSize, palette().color(QPalette::Button), PanelDesignSize)),
      match_(match)
{
    Image1 = frame_.image;
    Panel0 = frame_.panel;

    GroupBox1 = new QGroupBox(ModeGroupTitle, Panel0);
    GroupBox1->setGeometry(16, 16, 281, 97);
    // The radio buttons lie on a bare layer that fills the group box and draws nothing. Qt labels a radio button
    // that sits directly in a titled group box by that box as well, and a screen reader then says the title twice
    // (as the group the focus enters and as the button's label) and again at every arrow key between the two.
    auto* choices = new QWidget(GroupBox1);
    choices->setGeometry(GroupBox1->rect());

    const QFont choiceFont = PixelFont(QStringLiteral("Tahoma"), 15, true);
    RadioButton1 = new QRadioButton(VsComputerChoice, choices);
    RadioButton1->setGeometry(16, 24, 201, 17);
    RadioButton1->setFont(choiceFont);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(TwoPlayersChoice, choices);
    RadioButton2->setGeometry(16, 60, 201, 17);
    RadioButton2->setFont(choiceFont);

    Label1 = new QLabel(Name1Caption, Panel0);
    Label1->setGeometry(16, 128, 87, 16);
    Edit1 = new QLineEdit(FirstTypedName1, Panel0);
    Edit1->setGeometry(112, 124, 185, 26);
    Edit1->setFont(choiceFont);
    Label2 = new QLabel(Name2Caption, Panel0);
    Label2->setGeometry(16, 160, 87, 16);
    Edit2 = new QLineEdit(FirstTypedName2, Panel0);
    Edit2->setGeometry(112, 156, 185, 26);
    Edit2->setFont(choiceFont);
    for (QLabel* label : {Label1, Label2})
        label->setTextFormat(Qt::PlainText);
    // Each name field is known to a screen reader by its label.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Edit1->setAccessibleName(Name1FieldName);
    Edit2->setAccessibleName(Name2FieldName);
    for (QWidget* field : std::initializer_list<QWidget*>{Label1, Edit1, Label2, Edit2})
        field->hide();

    Button1 = new QPushButton(StartGameCaption, Panel0);
    Button1->setGeometry(60, 192, 193, 41);
    Button1->setFont(PixelFont(QStringLiteral("Tahoma"), 17, true));

    frame_.anchors->Add(Button1, TAnchors::BottomOnly);

    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);

    // Selection changes run the handlers whether the mouse, the keyboard or the program made them.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RadioButton2Click();
    });
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    CentreOnScreen(this);
    FormCreate();
}

void TForm2::FormCreate()
{
    FitDialogFrame(this, frame_, match_.AppDir);
}

void TForm2::FormShow()
{
    ShowNameFields();
}

void TForm2::RadioButton1Click()
{
    ShowNameFields();
}

void TForm2::RadioButton2Click()
{
    ShowNameFields();
}

void TForm2::Button1Click()
{
    if (RadioButton1->isChecked()) {
        match_.VsComputer = true;
        match_.PlayerName1 = PlayerNameVsComputer;
        match_.PlayerName2 = ComputerName;
    } else {
        match_.VsComputer = false;
        match_.PlayerName1 = TypedPlayerName(Edit1->text());
        match_.PlayerName2 = TypedPlayerName(Edit2->text());
    }
    accept();
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm2::ShowNameFields()
{
    const bool twoPlayers = RadioButton2->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{Label1, Edit1, Label2, Edit2})
        field->setVisible(twoPlayers);
}

} // namespace vorlund
