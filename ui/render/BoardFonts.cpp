// Registration of the Tahoma files, the board fonts and the measurement of CellSize.
#include "BoardFonts.h"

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
bool RegisterWineTahoma()
{
    if (QFontDatabase::addApplicationFont(WineTahoma) < 0 || !HasTahomaFamily())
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
    const QList<quint32> glyphs = bold.glyphIndexesForString(QStringLiteral("Ж"));
    if (glyphs.size() != 1 || glyphs.front() == 0)
        return 0;
    const QList<QPointF> advances = bold.advancesForGlyphIndexes(glyphs);
    return advances.isEmpty() ? 0 : qRound(advances.front().x());
}

} // namespace

bool EnsureTahoma()
{
    static const bool available = HasTahomaFamily() || RegisterWineTahoma();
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
        width = QFontMetrics(TahomaFont(9, true)).horizontalAdvance(QStringLiteral("Ж"));
    return width > 0 ? 2 * width : FallbackCellSize;
}

} // namespace vorlund
