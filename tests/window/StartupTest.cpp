// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Start-up of the main window without the data folder and with broken background pictures: it always finishes
// silently, measures a usable cell size and leaves a playable window.
#include "WindowTesting.h"

#include "tests/dialogs/TestPictures.h"
#include "ui/BackgroundPicture.h"

namespace vorlund {
namespace {

using namespace window_testing;

// Random bytes that start like a JPEG stream.
QByteArray RandomJpegLikeBytes(int count)
{
    QByteArray bytes = dialog_testing::RandomBytes(count);
    bytes[0] = static_cast<char>(0xFF);
    bytes[1] = static_cast<char>(0xD8);
    return bytes;
}

class Startup : public WindowTest {
protected:
    // A short game against the computer on the real widgets: the dialog, "Авторасстановка", "Готово", one hit.
    void PlayAShortGame()
    {
        NewGameThroughDialog(false);
        QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
        QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
        ASSERT_TRUE(Match.Fighting);
        const TGridCell ship = CellsWith(Match.FleetBoard2, CellShip).front();
        ClickCell(window->ImageU1, TGrid::Right, ship.column, ship.row);
        EXPECT_EQ(Match.ShotBoard1.at(ship.column, ship.row), CellHit);
        EXPECT_TRUE(Match.Player1Turn);
    }
};

// The program makes the dialogs only once the first frame is on the screen; a new game asked for before that
// still gets its dialog.
TEST_F(Startup, NewGameBeforeTheDialogsWereMadeStillAsks)
{
    Open(false);
    ASSERT_EQ(Form2, nullptr);
    PlayAShortGame();
    EXPECT_NE(Form3, nullptr);
}

// Without the folder "Sys" the built-in water texture covers all three windows, the sea stays silent and no
// message appears.
TEST_F(Startup, WithoutDataFolderUsesTheBuiltInPictureSilently)
{
    Open();
    const QImage builtIn = BuiltInBackgroundPicture();
    EXPECT_EQ(builtIn.size(), QSize(33, 32));
    EXPECT_EQ(window->Image1->Picture(), builtIn);
    EXPECT_EQ(Form2->Image1->Picture(), builtIn);
    EXPECT_EQ(Form3->Image1->Picture(), builtIn);
    EXPECT_TRUE(VisibleMessageBoxes().empty());
    EXPECT_EQ(sound.calls, QStringList{QStringLiteral("StopLoop")}) << "no sea without Sys/fon1.wav";
    EXPECT_EQ(Match.AppDir, AppDir());
    EXPECT_TRUE(Match.Finished);
    EXPECT_TRUE(Match.VsComputer);
    PlayAShortGame();
}

// A picture that exists but cannot be shown leaves the built-in texture; start-up still measures the cell, draws
// the boards, starts the sea and stays playable, without a message.
TEST_F(Startup, BrokenPictureLeavesTheBuiltInOneAndAPlayableWindow)
{
    const QByteArray good = dialog_testing::JpegBytes({64, 48}, QColor(20, 60, 160));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"corrupt", RandomJpegLikeBytes(4096)},
        {"truncated", good.left(good.size() / 2)},
        {"claims 60000 x 60000", dialog_testing::WithClaimedSize(good, 60000, 60000)},
        {"empty", QByteArray()},
        {"not a picture", QByteArray("[Form1]\nFormVersion=0\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QStringLiteral("Sys/fon.jpg"), c.bytes);
        WriteFile(QStringLiteral("Sys/fon1.wav"), "RIFF");
        sound.calls.clear();
        Open();
        EXPECT_FALSE(window->Image1->Picture().isNull());
        EXPECT_EQ(window->Image1->Picture(), BuiltInBackgroundPicture());
        EXPECT_GT(Match.CellSize, 0);
        EXPECT_EQ(Match.BoardLeft1, 200);
        EXPECT_TRUE(sound.calls.contains(QStringLiteral("StartLoop ") + PathOf(QStringLiteral("Sys/fon1.wav"))));
        EXPECT_TRUE(VisibleMessageBoxes().empty());
        PlayAShortGame();
        Close();
    }
}

// A good picture replaces the built-in one.
TEST_F(Startup, GoodPictureIsTheBackground)
{
    WriteFile(QStringLiteral("Sys/fon.jpg"), dialog_testing::JpegBytes({64, 48}, QColor(20, 60, 160)));
    Open();
    EXPECT_EQ(window->Image1->Picture().size(), QSize(64, 48));
    const QImage shown = window->grab().toImage();
    const QColor corner = shown.pixelColor(2, 2); // outside Panel0: the stretched picture
    EXPECT_NEAR(corner.blue(), 160, 12);
    EXPECT_NEAR(corner.red(), 20, 12);
}

} // namespace
} // namespace vorlund
