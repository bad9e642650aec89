// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The "Tahoma" fonts of the drawing areas, sized in pixel heights at 96 dpi, and CellSize.
#pragma once

#include <QFont>
#include <QString>

namespace vorlund {

inline constexpr int FallbackCellSize = 26;

// Pixel height of a font of the given point size at 96 dpi, rounded as Windows rounds it
// (9 pt -> 12 px, 10 -> 13, 11 -> 15, 12 -> 16, 16 -> 21). Layout is in pixels and must not
// follow the screen's dpi, so every font is set by pixel size.
constexpr int PixelSizeOfPoints(int points)
{
    return (points * 96 + 36) / 72;
}

// Makes "Tahoma" available to the application: when the font database lacks it, registers the game's
// mended copy of Wine's Tahoma from fontFolder (by default "fonts" beside the executable), or else the
// Tahoma files that Debian's fonts-wine keeps outside fontconfig's folders. Returns true when the
// family is then present. Only the first call acts; needs a QGuiApplication.
bool EnsureTahoma(const QString& fontFolder = {});

// "Tahoma" at the pixel size of the point size; a sans-serif face stands in when Tahoma is absent.
QFont TahomaFont(int points, bool bold);

// Twice the width of "Ж" in Tahoma 9 pt bold; FallbackCellSize when the measurement is not positive.
// Calls EnsureTahoma first.
int MeasureCellSize();

} // namespace vorlund
