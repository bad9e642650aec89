// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Painting of the two drawing areas (ImageU1, ImageU2) from the match state.
#pragma once

#include "match/Colours.h"
#include "match/MatchState.h"

#include <QImage>
#include <QRgb>
#include <QSize>

namespace vorlund {

// A design colour as an opaque pixel.
constexpr QRgb OpaqueRgb(TColour colour)
{
    return 0xFF000000U | colour;
}

struct TBoardPalette {
    QRgb Cream;     // background
    QRgb Grid;      // grid lines
    QRgb Black;     // border, rules text, letters, numbers, titles
    QRgb CellGrey;  // fill of every cell that is not CellEmpty
    QRgb Blue;      // player 1: ink of ImageU1, revealed fleet on ImageU2
    QRgb Green;     // player 2 or the computer: ink of ImageU2, revealed fleet on ImageU1
    QRgb PaleBlue;  // highlight of player 1's last shot
    QRgb PaleGreen; // highlight of the last shot of player 2 or the computer
};

inline constexpr TBoardPalette BoardPalette{
    qRgb(255, 251, 240),   qRgb(128, 128, 128),    qRgb(0, 0, 0),       qRgb(230, 230, 230),
    OpaqueRgb(ColourBlue), OpaqueRgb(ColourGreen), qRgb(200, 200, 255), qRgb(182, 222, 182),
};

// The drawing area of player 1 (ImageU1, tab 1) and of player 2 or the computer (ImageU2, tab 2).
enum class TDrawingArea { U1 = 1, U2 = 2 };

// Logical size of a drawing area: 30 x 14 cells, widened (and heightened) where a small cell would
// cut off the right grid's border, so both grids always show whole. 780 x 364 at a cell of 26.
QSize DrawingAreaSize(int cellSize);

// An opaque image of DrawingAreaSize(cellSize) logical pixels holding devicePixelRatio device
// pixels per logical pixel, ready for PaintDrawingArea.
QImage MakeDrawingAreaImage(int cellSize, qreal devicePixelRatio = 1.0);

// Repaints one drawing area completely: rules text, both grids with captions, and every cell.
// Reads CellSize and the area's corner variables (set from start-up on). Works in
// logical pixels whatever the image's device pixel ratio; what falls outside the image is cut off.
// The state is not changed: the sunk test runs on a copy of the fleet board.
void PaintDrawingArea(QImage& image, const TMatchState& state, TDrawingArea area);

// Lays out the shot symbols' texts, which the first redraw that shows a shot otherwise does (a few
// milliseconds, mostly finding their fonts). Needs Tahoma registered; the program calls it once the window's
// first frame is on the screen.
void PrepareShotMarks();

// The drawing half of a redraw: paints ImageU1 and then ImageU2. Reads the state and nothing else.
void DrawBoardImages(const TMatchState& state, QImage& imageU1, QImage& imageU2);

} // namespace vorlund
