// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The game-over dialog: the red heading above the caller's result line, plain-text labels, layout, closing.
#include "DialogTesting.h"
#include "TestPictures.h"
#include "ui/Unit3.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

using dialog_testing::RunModal;
using dialog_testing::TAppFolder;

// Pixels of the label's area on the dialog's picture that have exactly the given colour.
int PixelsOfColour(QDialog& dialog, QLabel* label, QRgb colour)
{
    const QImage shown = dialog.grab().toImage();
    const QRect area(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (shown.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

class GameOverDialog : public ::testing::Test {
protected:
    GameOverDialog() { state.AppDir = folder.AppDir(); }

    TAppFolder folder;
    TMatchState state;
    TForm3 dialog{state};
};

// "КОНЕЦ ИГРЫ" is always drawn in red above the line, which shows the caller's text in the caller's colour;
// before any caller, the line reads "Победил игрок "Игрок 1"" in blue.
TEST_F(GameOverDialog, ShowsTheRedHeadingAboveTheCallersResult)
{
    struct TCase {
        QString caption;
        TColour colour;
    };
    const TCase cases[] = {
        {QStringLiteral("Победил игрок \"Игрок 1\""), ColourBlue}, // as created
        {QStringLiteral("ВЫ ПОБЕДИЛИ!"), ColourBlue},
        {QStringLiteral("Победил игрок \"Маша\""), ColourGreen},
        {QStringLiteral("ВЫ ПРОИГРАЛИ :("), ColourBlue},
    };
    bool asCreated = true;
    for (const TCase& c : cases) {
        if (!asCreated)
            dialog.SetResultText(c.caption, c.colour, c.caption);
        asCreated = false;
        const std::string name = c.caption.toStdString();

        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("КОНЕЦ ИГРЫ")) << name;
        EXPECT_EQ(dialog.Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
        EXPECT_EQ(dialog.Label2->text(), c.caption) << name;
        EXPECT_EQ(dialog.Label2->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.colour) << name;
        EXPECT_LT(dialog.Label1->geometry().bottom(), dialog.Label2->geometry().top()) << name;

        EXPECT_GT(PixelsOfColour(dialog, dialog.Label1, qRgb(255, 0, 0)), 200) << name;
        EXPECT_GT(PixelsOfColour(dialog, dialog.Label2, c.colour), 100) << name;
        EXPECT_EQ(PixelsOfColour(dialog, dialog.Label2, qRgb(255, 0, 0)), 0) << name;
    }
}

// Names are shown as typed: text that looks like markup is not interpreted.
TEST_F(GameOverDialog, LabelsArePlainText)
{
    const QString caption = QStringLiteral("Победил игрок \"<b>x</b> &amp;\"");
    dialog.SetResultText(caption, ColourGreen, caption);
    EXPECT_EQ(dialog.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.Label2->text(), caption);
}

// A screen reader gets the result once, however many words it has: the dialog is named by its title and the
// reader's words for the result (the caller's: without the invisible isolate marks, the quotes around the name or
// the emoticon, which a synthesiser would read out), and the line by those words; the line on screen and the
// window's title keep what they show.
TEST_F(GameOverDialog, ReaderGetsTheResultInItsOwnWords)
{
    const struct {
        QString caption;
        QString spoken;
    } cases[] = {
        {QStringLiteral("Победил игрок \"\u2068Маша\u2069\""), QStringLiteral("Победил игрок Маша")},
        {QStringLiteral("ВЫ ПОБЕДИЛИ!"), QStringLiteral("ВЫ ПОБЕДИЛИ!")},
        {QStringLiteral("ВЫ ПРОИГРАЛИ :("), QStringLiteral("ВЫ ПРОИГРАЛИ")},
    };
    for (const auto& c : cases) {
        dialog.SetResultText(c.caption, ColourGreen, c.spoken);
        EXPECT_EQ(dialog.Label2->text(), c.caption);
        EXPECT_EQ(dialog.Label2->accessibleName(), c.spoken);
        EXPECT_EQ(dialog.accessibleName(), QStringLiteral("Конец игры. ") + c.spoken);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Конец игры"));
        EXPECT_EQ(dialog.accessibleDescription(), QString()) << "a reader would speak the result twice";
    }
}

// Fixed client area, caption, the white panel inset by 16 pixels, the labels widened with it, the button
// 14 pixels above its bottom, and the fonts.
TEST_F(GameOverDialog, IsLaidOutAsDesigned)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Конец игры"));
    EXPECT_EQ(dialog.size(), QSize(747, 308));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.Image1->geometry(), QRect(0, 0, 747, 308));
    EXPECT_EQ(dialog.Panel0->geometry(), QRect(16, 16, 715, 276));
    EXPECT_EQ(dialog.Panel0->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral(u"\u041E\u041A"));

    struct TExpected {
        QWidget* control;
        QRect geometry;
        int pixelSize;
    };
    const TExpected layout[] = {
        {dialog.Label1, {16, 15, 683, 105}, 47},
        {dialog.Label2, {16, 133, 683, 57}, 30},
        {dialog.Button1, {261, 221, 193, 41}, 17},
    };
    for (const TExpected& control : layout) {
        EXPECT_EQ(control.control->geometry(), control.geometry) << control.pixelSize;
        EXPECT_EQ(control.control->font().family(), QStringLiteral("Tahoma")) << control.pixelSize;
        EXPECT_EQ(control.control->font().pixelSize(), control.pixelSize);
        EXPECT_TRUE(control.control->font().bold()) << control.pixelSize;
    }
    EXPECT_EQ(dialog.Panel0->height() - dialog.Button1->geometry().bottom() - 1, 14);

    const QImage shown = dialog.grab().toImage();
    EXPECT_EQ(shown.pixel(30, 280), qRgb(255, 255, 255)) << "panel below the labels";
}

// "ОК" closes the dialog, as often as it is shown.
TEST_F(GameOverDialog, OkClosesIt)
{
    for (int showing = 0; showing < 2; ++showing)
        EXPECT_EQ(RunModal(dialog, [&] { QTest::mouseClick(dialog.Button1, Qt::LeftButton); }), QDialog::Accepted);
}

} // namespace
} // namespace vorlund
