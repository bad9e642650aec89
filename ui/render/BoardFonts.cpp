// Registration of the Tahoma files, the board fonts and the measurement of CellSize.
#include "BoardFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace vorlund {
namespace {

const QString TahomaFamily = QStringLiteral("Tahoma");

bool HasTahomaFamily()
{
    return QFontDatabase::families().contains(TahomaFamily, Qt::CaseInsensitive);
}

bool RegisterWineTahoma()
{
    // Regular and bold are separate files; either one makes the family present.
    bool any = false;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0)
            any = true;
    return any && HasTahomaFamily();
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
    const int width = QFontMetrics(TahomaFont(9, true)).horizontalAdvance(QStringLiteral("Ж"));
    return width > 0 ? 2 * width : FallbackCellSize;
}

} // namespace vorlund
