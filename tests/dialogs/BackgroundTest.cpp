// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The background picture: which file start-up shows, how broken files fall back, sharing, and stretching.
#include "TestPictures.h"
#include "tests/support/CaseName.h"
#include "ui/BackgroundPicture.h"
#include "ui/FormLayout.h"
#include "ui/StretchedImage.h"

#include <QFrame>
#include <QImageReader>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

using dialog_testing::JpegBytes;
using dialog_testing::PictureCases;
using dialog_testing::RealPictureBytes;
using dialog_testing::TAppFolder;
using dialog_testing::TPictureCase;

bool IsBluish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel);
}

// The compiled-in texture is there without any file: a small blue water picture.
TEST(BuiltInBackground, IsASmallBlueTexture)
{
    const QImage picture = BuiltInBackgroundPicture();
    ASSERT_EQ(picture.size(), QSize(33, 32));
    EXPECT_TRUE(IsBluish(picture.pixel(0, 0)));
    EXPECT_TRUE(IsBluish(picture.pixel(32, 31)));
}

class BackgroundFile : public ::testing::TestWithParam<TPictureCase> {};

// A missing, empty, corrupt, truncated or oversized Sys/fon.jpg leaves the built-in texture; a sound JPEG is
// shown as decoded. The program-wide decoding limit is left as it was.
TEST_P(BackgroundFile, IsShownOnlyWhenItDecodesWhole)
{
    const TPictureCase& pictureCase = GetParam();
    TAppFolder folder;
    if (pictureCase.bytes)
        folder.WritePicture(pictureCase.bytes());
    const int limitBefore = QImageReader::allocationLimit();

    const QImage picture = LoadBackgroundPicture(folder.AppDir());

    if (pictureCase.expectedSize.isValid())
        EXPECT_EQ(picture.size(), pictureCase.expectedSize);
    else
        EXPECT_TRUE(picture == BuiltInBackgroundPicture())
            << "got a " << picture.width() << "x" << picture.height() << " picture";
    EXPECT_TRUE(ReadBackgroundPicture(folder.AppDir()) == picture);
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}

INSTANTIATE_TEST_SUITE_P(StartUp, BackgroundFile, ::testing::ValuesIn(PictureCases()), TCaseName{});

// A stream cut anywhere before its end-of-image marker is incomplete, for baseline and progressive JPEGs.
TEST(CompleteJpeg, EveryShorterPrefixIsIncomplete)
{
    for (bool progressive : {false, true}) {
        const QByteArray whole = JpegBytes({24, 16}, QColor(30, 90, 200), progressive);
        ASSERT_TRUE(IsCompleteJpeg(whole)) << "progressive " << progressive;
        for (qsizetype length = 0; length < whole.size(); ++length)
            ASSERT_FALSE(IsCompleteJpeg(whole.left(length)))
                << "progressive " << progressive << ", " << length << " bytes";
    }
    EXPECT_FALSE(IsCompleteJpeg(QByteArray::fromHex("FFD8FFD9"))) << "no scan at all";
}

// A picture decoded ahead is handed out once: the next window decodes the file afresh, so that no decoded
// original stays in memory beside the windows' stretched copies; a replaced file is what the next window gets.
TEST(ReadBackground, HandsOutAPreloadedPictureOnceAndKeepsNothing)
{
    TAppFolder folder;
    folder.WritePicture(RealPictureBytes());
    PreloadBackgroundPicture(folder.AppDir());
    const QImage first = ReadBackgroundPicture(folder.AppDir());
    const QImage second = ReadBackgroundPicture(folder.AppDir());
    EXPECT_EQ(first.size(), QSize(1100, 700));
    EXPECT_NE(first.cacheKey(), second.cacheKey());
    EXPECT_TRUE(first == second);

    folder.WritePicture(JpegBytes({20, 10}, Qt::darkBlue));
    EXPECT_EQ(ReadBackgroundPicture(folder.AppDir()).size(), QSize(20, 10));
}

// A picture decoded ahead on a worker thread is what the windows get; a preload of one folder does not stand in
// for another folder's picture, and a folder without the file keeps the built-in texture.
TEST(ReadBackground, TakesAPreloadedPictureOnlyForItsOwnFolder)
{
    TAppFolder first;
    first.WritePicture(RealPictureBytes());
    PreloadBackgroundPicture(first.AppDir());
    EXPECT_EQ(ReadBackgroundPicture(first.AppDir()).size(), QSize(1100, 700));

    TAppFolder second;
    second.WritePicture(JpegBytes({20, 10}, Qt::darkBlue));
    PreloadBackgroundPicture(first.AppDir());
    EXPECT_EQ(ReadBackgroundPicture(second.AppDir()).size(), QSize(20, 10));

    TAppFolder empty;
    PreloadBackgroundPicture(empty.AppDir());
    EXPECT_TRUE(ReadBackgroundPicture(empty.AppDir()) == BuiltInBackgroundPicture());
}

// The image control covers its parent, follows its resizes and stretches the picture without keeping its
// proportions: the left half of a two-pixel picture fills the left of the control, the right half the right.
TEST(StretchedImage, FillsItsParentWithThePictureStretched)
{
    QWidget window;
    window.resize(100, 50);
    TStretchedImage image(&window);
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    image.SetPicture(picture);
    EXPECT_EQ(image.geometry(), QRect(0, 0, 100, 50));

    window.show();
    window.resize(300, 80);
    EXPECT_EQ(image.geometry(), QRect(0, 0, 300, 80));

    const QImage shown = image.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(300, 80));
    for (int y : {0, 79}) {
        EXPECT_EQ(shown.pixel(2, y), qRgb(255, 0, 0)) << "y " << y;
        EXPECT_EQ(shown.pixel(297, y), qRgb(0, 0, 255)) << "y " << y;
    }
}

// The image control asks its source for the picture only when it paints at a new size, and keeps nothing but
// the stretched copy: a repaint at the same size asks nothing, a resize asks once more, and the resizes that
// follow it closely use the picture held since; a moment after the last resize it is let go.
TEST(StretchedImage, AsksForThePictureOncePerSize)
{
    QWidget window;
    window.resize(100, 50);
    TStretchedImage image(&window);
    int asked = 0;
    image.SetPictureSource([&asked] {
        ++asked;
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(10, 40, 200));
        return picture;
    });
    EXPECT_EQ(asked, 0) << "nothing decoded before it is drawn";

    EXPECT_EQ(image.grab().toImage().pixel(50, 25), qRgb(10, 40, 200));
    EXPECT_EQ(asked, 1);
    image.grab();
    EXPECT_EQ(asked, 1) << "the same size is drawn from the stretched copy";

    window.resize(120, 60);
    EXPECT_EQ(image.grab().toImage().pixel(119, 59), qRgb(10, 40, 200));
    EXPECT_EQ(asked, 2);
    window.resize(130, 65);
    image.grab();
    EXPECT_EQ(asked, 2) << "a drag's next step";

    QTest::qWait(1500);
    window.resize(140, 70);
    image.grab();
    EXPECT_EQ(asked, 3) << "let go after the resizes";
}

// A panel that covers the picture changes nothing on screen: the window looks the same, pixel for pixel, whether
// the control keeps the part under the panel or not, also after the panel has moved and the window has grown.
TEST(StretchedImage, ShowsTheSameAroundAPanelThatCoversIt)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
    const auto shown = [&picture](bool covered) {
        QWidget window;
        window.resize(120, 70);
        auto* image = new TStretchedImage(&window);
        image->SetPicture(picture);
        QFrame* panel = MakeRaisedPanel(&window, Qt::white, QRect(20, 15, 70, 40));
        if (covered)
            image->SetCoveredBy(panel);
        window.show();
        QList<QImage> grabs{window.grab().toImage()};
        panel->move(30, 10);
        grabs << window.grab().toImage();
        window.resize(150, 90);
        grabs << window.grab().toImage();
        return grabs;
    };
    const QList<QImage> whole = shown(false);
    const QList<QImage> around = shown(true);
    ASSERT_EQ(whole.size(), around.size());
    for (qsizetype i = 0; i < whole.size(); ++i)
        EXPECT_TRUE(whole[i] == around[i]) << "grab " << i;
}

// Anchored controls as the window library moves them when their parent grows or shrinks.
TEST(Anchors, PlaceControlsForTheParentsSize)
{
    struct TCase {
        TAnchors::TKind kind;
        QRect design;
        QSize designSize;
        QSize parentSize;
        QRect expected;
    };
    const TCase cases[] = {
        // Bottom only: 14 px from the bottom edge, centre at the same share of the width.
        {TAnchors::BottomOnly, {60, 192, 193, 41}, {313, 247}, {314, 245}, {60, 190, 193, 41}},
        {TAnchors::BottomOnly, {260, 218, 193, 41}, {713, 273}, {715, 276}, {261, 221, 193, 41}},
        {TAnchors::BottomOnly, {60, 192, 193, 41}, {313, 247}, {626, 400}, {216, 345, 193, 41}},
        // Left, top and right: the width follows the parent's.
        {TAnchors::LeftTopRight, {16, 15, 681, 105}, {713, 273}, {715, 276}, {16, 15, 683, 105}},
        {TAnchors::LeftTopRight, {16, 15, 681, 105}, {713, 273}, {20, 276}, {16, 15, 0, 105}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TAnchors::Place(c.kind, c.design, c.designSize, c.parentSize), c.expected)
            << "design " << c.design.x() << "," << c.design.y() << " in " << c.parentSize.width() << "x"
            << c.parentSize.height();
}

} // namespace
} // namespace vorlund
