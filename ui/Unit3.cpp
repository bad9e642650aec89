// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game-over dialog: its controls and the result line that callers fill in.
#include "ui/Unit3.h"

#include "match/GameTexts.h"
#include "ui/FormFonts.h"
#include "ui/FormLayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vorlund {

TForm3* Form3 = nullptr;

namespace {

constexpr QSize ClientSize(747, 308);
// The panel's size in the layout; the anchored labels and button are placed relative to it.
constexpr QSize PanelDesignSize(713, 273);

} // namespace

TForm3::TForm3(const TMatchState& match, QWidget* parent)
    : QDialog(parent, FixedDialogFlags),
      frame_(MakeDialogFrame(this, GameOverTitle, ClientSize, Qt::white, PanelDesignSize)), match_(match)
{
    Image1 = frame_.image;
    Panel0 = frame_.panel;

    Label1 = new QLabel(GameOverHeading, Panel0);
    Label1->setGeometry(16, 15, 681, 105);
    Label1->setFont(PixelFont(QStringLiteral("Tahoma"), 47, true));
    SetTextColour(Label1, QColor::fromRgb(ColourRed));

    Label2 = new QLabel(GameOverFirstResult, Panel0);
    Label2->setGeometry(16, 133, 681, 57);
    Label2->setFont(PixelFont(QStringLiteral("Tahoma"), 30, true));
    SetTextColour(Label2, QColor::fromRgb(ColourBlue));

    for (QLabel* label : {Label1, Label2}) {
        label->setTextFormat(Qt::PlainText); // player names are shown as typed, never as markup
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    Button1 = new QPushButton(OkCaption, Panel0);
    Button1->setGeometry(260, 218, 193, 41);
    Button1->setFont(PixelFont(QStringLiteral("Tahoma"), 17, true));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    frame_.anchors->Add(Label1, TAnchors::LeftTopRight);
    frame_.anchors->Add(Label2, TAnchors::LeftTopRight);
    frame_.anchors->Add(Button1, TAnchors::BottomOnly);

    CentreOnScreen(this);
    FormCreate();
}

void TForm3::FormCreate()
{
    FitDialogFrame(this, frame_, match_.AppDir);
}

void TForm3::SetResultText(const QString& caption, TColour colour, const QString& spoken)
{
    Label2->setText(caption);
    SetTextColour(Label2, QColor::fromRgb(colour));
    // A screen reader names the dialog by its title and the result when it opens, whatever the result's number of
    // words (Orca reads a dialog's loose labels only from three words up, and none that its name contains); the
    // line is not repeated in a description, which Orca would read besides.
    Label2->setAccessibleName(spoken);
    setAccessibleName(GameOverTitle + (QStringLiteral(". ") + spoken));
}

} // namespace vorlund
