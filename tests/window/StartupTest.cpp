// Start-up of the main window without the data folder and with broken background pictures: it always finishes
// silently, measures a usable cell size and leaves a playable window.
#include "WindowTesting.h"

#include "ui/Background.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>

namespace vorlund {
namespace {

using namespace window_testing;

QByteArray JpegOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(image));
    return bytes;
}

// The same stream with its frame header (SOF0) claiming another size.
QByteArray ClaimingSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype pos = 2; pos + 9 < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[pos + 1]);
        const int length = (static_cast<unsigned char>(jpeg[pos + 2]) << 8) | static_cast<unsigned char>(jpeg[pos + 3]);
        if (marker == 0xC0) {
            jpeg[pos + 5] = static_cast<char>(height >> 8);
            jpeg[pos + 6] = static_cast<char>(height & 0xFF);
            jpeg[pos + 7] = static_cast<char>(width >> 8);
            jpeg[pos + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
        pos += 2 + length;
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    bytes[0] = static_cast<char>(0xFF); // starts like a JPEG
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
    const QByteArray good = JpegOf({64, 48}, QColor(20, 60, 160));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"corrupt", RandomBytes(4096)},
        {"truncated", good.left(good.size() / 2)},
        {"claims 60000 x 60000", ClaimingSize(good, 60000, 60000)},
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
    WriteFile(QStringLiteral("Sys/fon.jpg"), JpegOf({64, 48}, QColor(20, 60, 160)));
    Open();
    EXPECT_EQ(window->Image1->Picture().size(), QSize(64, 48));
    const QImage shown = window->grab().toImage();
    const QColor corner = shown.pixelColor(2, 2); // outside Panel0: the stretched picture
    EXPECT_NEAR(corner.blue(), 160, 12);
    EXPECT_NEAR(corner.red(), 20, 12);
}

} // namespace
} // namespace vorlund
