// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Pixel probes on painted drawing areas, in logical pixels, and grid geometry derived from CellSize.
#pragma once

#include "match/MatchState.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cmath>
#include <functional>

namespace vorlund::probes {

enum class TGrid { Left, Right };

inline int GridX(TGrid grid, int c)
{
    return grid == TGrid::Left ? GridLeft : GridLeft + 12 * c;
}

// Top-left corner of cell (column, row) of a grid.
inline QPoint CellCorner(TGrid grid, int column, int row, int c)
{
    return {GridX(grid, c) + (column - 1) * c, GridTop + (row - 1) * c};
}

// The colour of a logical pixel: the device pixel at its centre, whatever the device pixel ratio.
inline QRgb At(const QImage& image, int x, int y)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixel(int(std::floor((x + 0.5) * dpr)), int(std::floor((y + 0.5) * dpr))) | 0xFF000000u;
}

inline double Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt(double(dr * dr + dg * dg + db * db));
}

// True when the pixel lies more than halfway from the background towards the colour (anti-aliased
// glyph pixels are mixtures of the two).
inline bool LeansTo(QRgb pixel, QRgb colour, QRgb background)
{
    return Distance(pixel, colour) < Distance(colour, background) / 2;
}

// Counts the logical pixels of the box x1..x2-1 by y1..y2-1 that satisfy the predicate.
inline int CountIn(const QImage& image, int x1, int y1, int x2, int y2, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (test(At(image, x, y)))
                ++count;
    return count;
}

inline bool IsDark(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

} // namespace vorlund::probes
