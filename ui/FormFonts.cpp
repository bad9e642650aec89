// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Pixel-sized fonts and the registration of the windows' default face.
#include "ui/FormFonts.h"

#include <QFile>
#include <QFontDatabase>

namespace vorlund {

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void EnsureDialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::hasFamily(family))
        return;
    const QString file = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
}

} // namespace vorlund
