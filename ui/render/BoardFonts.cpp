// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Registration of the Tahoma files, the board fonts and the measurement of CellSize.
#include "BoardFonts.h"

#include "match/GameTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <QStringList>

namespace vorlund {
namespace {

const QString TahomaFamily = QStringLiteral("Tahoma");

bool HasTahomaFamily()
{
    return QFontDatabase::families().contains(TahomaFamily, Qt::CaseInsensitive);
}

const QString WineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
const QString WineTahomaBold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");

// Set when the game registered Wine's Tahoma itself.
bool UsingWineTahoma = false;

// Only the regular face is registered. Wine's bold file has Tahoma Bold's metrics but regular-weight,
// widely spaced outlines, so bold text drawn from it would not look bold; from the regular face Qt makes a
// properly heavy bold. The bold file still gives the cell size its true Tahoma Bold width.
// The game's own copy of the regular face (fonts/tahoma.ttf, made at build time) has the contour directions
// mended that Wine's file gets wrong in some glyphs ("Ы", "Д", ...), which emboldening would otherwise thin out;
// Wine's file is the fallback.
bool RegisterWineTahoma(const QString& fontFolder)
{
    const QString mended = fontFolder + QStringLiteral("/tahoma.ttf");
    const QString regular = QFileInfo::exists(mended) ? mended : WineTahoma;
    if (QFontDatabase::addApplicationFont(regular) < 0 || !HasTahomaFamily())
        return false;
    UsingWineTahoma = true;
    return true;
}

// The advance of "Ж" in Tahoma Bold at the pixel size, read from Wine's bold file without adding it to the font
// database; 0 when it cannot be read.
int WineTahomaBoldAdvance(int pixelSize)
{
    const QRawFont bold(WineTahomaBold, pixelSize);
    if (!bold.isValid())
        return 0;
    const QList<quint32> glyphs = bold.glyphIndexesForString(CellMeasureLetter);
    if (glyphs.size() != 1 || glyphs.front() == 0)
        return 0;
    const QList<QPointF> advances = bold.advancesForGlyphIndexes(glyphs);
    return advances.isEmpty() ? 0 : qRound(advances.front().x());
}

} // namespace

bool EnsureTahoma(const QString& fontFolder)
{
    static const bool available =
        HasTahomaFamily()
        || RegisterWineTahoma(fontFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")
                                                   : fontFolder);
    return available;
}

QFont TahomaFont(int points, bool bold)
{
    QFont font(TahomaFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSizeOfPoints(points));
    font.setBold(bold);
    return font;
}

int MeasureCellSize()
{
    EnsureTahoma();
    int width = UsingWineTahoma ? WineTahomaBoldAdvance(PixelSizeOfPoints(9)) : 0;
    if (width <= 0)
        width = QFontMetrics(TahomaFont(9, true)).horizontalAdvance(CellMeasureLetter);
    return width > 0 ? 2 * width : FallbackCellSize;
}

} // namespace vorlund
