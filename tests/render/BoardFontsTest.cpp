// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The board fonts: Windows pixel sizes, and the cell size measured from Tahoma.
#include "ui/render/BoardFonts.h"

#include <QFileInfo>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace vorlund {
namespace {

// Point sizes become the pixel heights Windows gives them at 96 dpi, whatever the screen's dpi.
TEST(BoardFonts, PointSizesBecomeWindowsPixelHeights)
{
    const std::pair<int, int> table[] = {{9, 12}, {10, 13}, {11, 15}, {12, 16}, {16, 21}};
    for (const auto& [points, pixels] : table) {
        EXPECT_EQ(PixelSizeOfPoints(points), pixels) << points << " pt";
        EXPECT_EQ(TahomaFont(points, false).pixelSize(), pixels) << points << " pt";
    }
    EXPECT_TRUE(TahomaFont(9, true).bold());
}

// With the real Tahoma, the measured cell is 26 pixels, the size the layout was designed for.
TEST(BoardFonts, CellSizeIs26WithTahoma)
{
    const bool wineTahoma = QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))
                            && QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    if (!EnsureTahoma() && !wineTahoma)
        GTEST_SKIP() << "Tahoma is not installed (Debian package fonts-wine); the fallback face is in use";
    ASSERT_TRUE(EnsureTahoma());
    EXPECT_EQ(QFontInfo(TahomaFont(9, true)).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(MeasureCellSize(), 26);
}

} // namespace
} // namespace vorlund
