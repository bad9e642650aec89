// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The new-game dialog: name fields that follow the mode, what its start button writes, what closing it leaves,
// its layout, and both dialogs' start-up with every kind of background file.
#include "DialogTesting.h"
#include "TestPictures.h"
#include "tests/support/CaseName.h"
#include "ui/BackgroundPicture.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vorlund {
namespace {

using dialog_testing::RunModal;
using dialog_testing::TAppFolder;
using dialog_testing::TPictureCase;
using dialog_testing::TypeText;

TMatchState StartupState(const QString& appDir)
{
    TMatchState state;
    SetStartupState(state);
    state.AppDir = appDir;
    return state;
}

void Select(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

void Retype(QLineEdit* edit, const QString& text)
{
    edit->clear();
    TypeText(edit, text);
}

class NewGameDialog : public ::testing::Test {
protected:
    void ExpectNameFieldsShown(bool shown)
    {
        for (QWidget* field : std::vector<QWidget*>{dialog.Label1, dialog.Edit1, dialog.Label2, dialog.Edit2})
            EXPECT_EQ(field->isVisible(), shown)
                << field->objectName().toStdString() << " " << field->metaObject()->className();
    }

    TAppFolder folder; // without a Sys folder
    TMatchState state = StartupState(folder.AppDir());
    TForm2 dialog{state};
};

// The first showing offers the mode against the computer and hides the name fields; choosing two players
// shows both names with their first texts, and going back to the computer hides them again.
TEST_F(NewGameDialog, ShowsNameFieldsOnlyForTwoPlayers)
{
    const int result = RunModal(dialog, [&] {
        EXPECT_TRUE(dialog.GroupBox1->isVisible());
        EXPECT_TRUE(dialog.Button1->isVisible());
        EXPECT_TRUE(dialog.RadioButton1->isChecked());
        EXPECT_FALSE(dialog.RadioButton2->isChecked());
        ExpectNameFieldsShown(false);

        Select(dialog.RadioButton2);
        EXPECT_FALSE(dialog.RadioButton1->isChecked());
        ExpectNameFieldsShown(true);
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("Я"));
        EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("Ты"));

        Select(dialog.RadioButton1);
        ExpectNameFieldsShown(false);
        dialog.reject();
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

// Against the computer the sides are always "Игрок" and "Компьютер"; the edit boxes are ignored and keep their
// texts.
TEST_F(NewGameDialog, StartAgainstTheComputerNamesTheSidesWhateverTheEditsHold)
{
    state.VsComputer = false;
    state.PlayerName1 = QStringLiteral("старое 1");
    state.PlayerName2 = QStringLiteral("старое 2");

    const int result = RunModal(dialog, [&] {
        Select(dialog.RadioButton2);
        Retype(dialog.Edit1, QStringLiteral("Вася"));
        Select(dialog.RadioButton1);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(state.VsComputer);
    EXPECT_EQ(state.PlayerName1, QStringLiteral("Игрок"));
    EXPECT_EQ(state.PlayerName2, QStringLiteral("Компьютер"));
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("Вася"));
}

// Two players get their names exactly as typed: empty, with blanks, markup-like, equal, any script.
TEST_F(NewGameDialog, StartForTwoPlayersTakesTheNamesAsTyped)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Ты")},
        {QStringLiteral("  Маша "), QStringLiteral("Петя ")},
        {QStringLiteral("<b>Ann</b>"), QStringLiteral("Ёжик 🐟")},
        {QStringLiteral("Same"), QStringLiteral("Same")},
    };
    for (const auto& [first, second] : cases) {
        state.VsComputer = true;
        const int result = RunModal(dialog, [&] {
            Select(dialog.RadioButton2);
            Retype(dialog.Edit1, first);
            Retype(dialog.Edit2, second);
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_FALSE(state.VsComputer);
        EXPECT_EQ(state.PlayerName1, first);
        EXPECT_EQ(state.PlayerName2, second);
    }
}

// A pasted name loses its control characters and line or paragraph separators, nothing else: a line break
// would make a two-line tab. Direction marks stay (messages isolate the name).
TEST_F(NewGameDialog, StartForTwoPlayersDropsControlCharactersFromTheNames)
{
    const struct {
        QString pasted;
        QString name;
    } cases[] = {
        {QStringLiteral("Маша\nПетя"), QStringLiteral("МашаПетя")},
        {QStringLiteral("\r\n\tAnn\x7f\x1b[31m "), QStringLiteral("Ann[31m ")},
        {QStringLiteral("a\u0085b\u2028c\u2029d\u0000e"), QStringLiteral("abcde")},
        {QStringLiteral("\u202Eevil\u200F \u00A0Ёж"), QStringLiteral("\u202Eevil\u200F \u00A0Ёж")},
    };
    for (const auto& c : cases) {
        const int result = RunModal(dialog, [&] {
            Select(dialog.RadioButton2);
            dialog.Edit1->setText(c.pasted);
            dialog.Edit2->setText(c.pasted);
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(state.PlayerName1, c.name);
        EXPECT_EQ(state.PlayerName2, c.name);
    }
}

// Closing by the window's close button or by Esc starts nothing: mode and names keep their values.
TEST_F(NewGameDialog, ClosingWithoutStartChangesNothing)
{
    const std::pair<const char*, std::function<void(QDialog&)>> closings[] = {
        {"close button", [](QDialog& d) { d.close(); }},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [how, close] : closings) {
        const int result = RunModal(dialog, [&] {
            Select(dialog.RadioButton2);
            Retype(dialog.Edit1, QStringLiteral("Новое имя"));
            close(dialog);
        });
        EXPECT_EQ(result, QDialog::Rejected) << how;
        EXPECT_TRUE(state.VsComputer) << how;
        EXPECT_EQ(state.PlayerName1, QStringLiteral("Игрок 1")) << how;
        EXPECT_EQ(state.PlayerName2, QStringLiteral("Игрок 2")) << how;
    }
}

// The next showing offers the previous choice: the mode, the shown name fields and the typed names.
TEST_F(NewGameDialog, KeepsItsChoiceForTheNextShowing)
{
    RunModal(dialog, [&] {
        Select(dialog.RadioButton2);
        Retype(dialog.Edit1, QStringLiteral("Петя"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    const int result = RunModal(dialog, [&] {
        EXPECT_TRUE(dialog.RadioButton2->isChecked());
        ExpectNameFieldsShown(true);
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("Петя"));
        EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("Ты"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(state.PlayerName1, QStringLiteral("Петя"));
}

struct TControlLayout {
    const char* name;
    QWidget* control;
    QRect geometry;
    const char* family;
    int pixelSize;
    bool bold;
};

void ExpectLayout(const TControlLayout& expected)
{
    EXPECT_EQ(expected.control->geometry(), expected.geometry) << expected.name;
    EXPECT_EQ(expected.control->font().family(), QString::fromUtf8(expected.family)) << expected.name;
    EXPECT_EQ(expected.control->font().pixelSize(), expected.pixelSize) << expected.name;
    EXPECT_EQ(expected.control->font().bold(), expected.bold) << expected.name;
}

// Fixed client area, captions, the panel inset by 16 pixels, positions, sizes and fonts of the controls. The
// start button sits 14 pixels above the bottom of the panel that start-up has resized.
TEST_F(NewGameDialog, IsLaidOutAsDesigned)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Новая игра"));
    EXPECT_EQ(dialog.size(), QSize(346, 277));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.Image1->geometry(), QRect(0, 0, 346, 277));
    EXPECT_EQ(dialog.GroupBox1->title(), QStringLiteral(" Режим игры "));
    EXPECT_EQ(dialog.RadioButton1->text(), QStringLiteral("Игрок - Компьютер"));
    EXPECT_EQ(dialog.RadioButton2->text(), QStringLiteral("Игрок 1 - Игрок 2"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Имя 1 игрока:"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Имя 2 игрока:"));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("НАЧАТЬ ИГРУ"));

    const TControlLayout layout[] = {
        {"Panel0", dialog.Panel0, {16, 16, 314, 245}, "MS Sans Serif", 13, false},
        {"GroupBox1", dialog.GroupBox1, {16, 16, 281, 97}, "MS Sans Serif", 13, false},
        {"RadioButton1", dialog.RadioButton1, {16, 24, 201, 17}, "Tahoma", 15, true},
        {"RadioButton2", dialog.RadioButton2, {16, 60, 201, 17}, "Tahoma", 15, true},
        {"Label1", dialog.Label1, {16, 128, 87, 16}, "MS Sans Serif", 13, false},
        {"Edit1", dialog.Edit1, {112, 124, 185, 26}, "Tahoma", 15, true},
        {"Label2", dialog.Label2, {16, 160, 87, 16}, "MS Sans Serif", 13, false},
        {"Edit2", dialog.Edit2, {112, 156, 185, 26}, "Tahoma", 15, true},
        {"Button1", dialog.Button1, {60, 190, 193, 41}, "Tahoma", 17, true},
    };
    for (const TControlLayout& control : layout)
        ExpectLayout(control);
    EXPECT_EQ(dialog.Panel0->height() - dialog.Button1->geometry().bottom() - 1, 14);
}

// Tab runs through the mode choice, the two names and the start button, in that order.
TEST_F(NewGameDialog, FocusFollowsTheModeTheNamesAndTheStartButton)
{
    const std::vector<QWidget*> expected{dialog.RadioButton1, dialog.RadioButton2, dialog.Edit1, dialog.Edit2,
                                         dialog.Button1};
    std::vector<QWidget*> order;
    QWidget* widget = dialog.RadioButton1;
    do {
        if (std::find(expected.begin(), expected.end(), widget) != expected.end())
            order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != dialog.RadioButton1);
    EXPECT_EQ(order, expected);
}

// A screen reader knows each name field by its label; the fields' texts stay what was typed.
TEST_F(NewGameDialog, NameFieldsAreKnownByTheirLabels)
{
    const std::pair<QLineEdit*, QLabel*> fields[] = {{dialog.Edit1, dialog.Label1}, {dialog.Edit2, dialog.Label2}};
    for (const auto& [edit, label] : fields) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
        EXPECT_EQ(field->text(QAccessible::Name) + QLatin1Char(':'), label->text());
        EXPECT_EQ(field->text(QAccessible::Value), edit->text());
    }
}

class DialogsAtStartUp : public ::testing::TestWithParam<TPictureCase> {};

// Whatever Sys/fon.jpg holds, both dialogs are created with their controls, show the picture that loaded (or
// the built-in texture) behind their panels, and the new-game dialog still starts a game.
TEST_P(DialogsAtStartUp, ShowTheBackgroundThatLoadedAndStayUsable)
{
    const TPictureCase& pictureCase = GetParam();
    TAppFolder folder;
    if (pictureCase.bytes)
        folder.WritePicture(pictureCase.bytes());
    TMatchState state = StartupState(folder.AppDir());
    TForm2 newGame(state);
    TForm3 gameOver(state);

    for (const TStretchedImage* image : {newGame.Image1, gameOver.Image1}) {
        if (pictureCase.expectedSize.isValid())
            EXPECT_EQ(image->Picture().size(), pictureCase.expectedSize);
        else
            EXPECT_TRUE(image->Picture() == BuiltInBackgroundPicture());
    }

    for (QDialog* dialog : std::vector<QDialog*>{&newGame, &gameOver}) {
        const QImage shown = dialog->grab().toImage();
        const QRgb corner = shown.pixel(4, 4);
        EXPECT_GT(qBlue(corner), qRed(corner) + 40) << dialog->windowTitle().toStdString();
    }

    const int result = RunModal(newGame, [&] { QTest::mouseClick(newGame.Button1, Qt::LeftButton); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(state.PlayerName2, QStringLiteral("Компьютер"));
}

INSTANTIATE_TEST_SUITE_P(Pictures, DialogsAtStartUp, ::testing::ValuesIn(dialog_testing::PictureCases()), TCaseName{});

} // namespace
} // namespace vorlund
