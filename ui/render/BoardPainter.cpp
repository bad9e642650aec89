// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The drawing of ImageU1 and ImageU2: rules text, two captioned grids and the cells of the shown boards.
#include "BoardPainter.h"

#include "BoardFonts.h"
#include "WindowState.h"
#include "match/BoardView.h"
#include "match/GameTexts.h"
#include "match/PlayerSide.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vorlund {
namespace {

// Room past the right grid's border (and below the grids) kept when a small cell widens the area;
// at a cell of 26 it is exactly what the 30-cell-wide area leaves.
constexpr int GridEndMargin = 6;

// The number of half-line gaps above each line of the rules column (after lines 2 and 6).
constexpr std::array<int, RulesLines.size()> RulesGapsAbove{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

// What one grid shows and how; one row of the per-grid table below. What each cell holds comes from the grid's
// view; the rest is the drawing's own: the place, the last-shot highlight and the colours.
struct TGridSettings {
    TGridPlace place;
    TGridView view;
    int highlightColumn;
    int highlightRow;
    QRgb highlight;
    QRgb ink;
    QRgb revealColour; // the opponent's colour, for the ships revealed on a right grid
};

struct TAreaGrids {
    TGridSettings left;
    TGridSettings right;
};

// The last-shot tint of each player, indexed by player number.
constexpr QRgb PaleOf[3] = {0, BoardPalette.PaleBlue, BoardPalette.PaleGreen};

// The area of a player: the left grid is the owner's fleet, with the opponent's last shot at it; the right grid is
// the opponent's fleet as the owner's shots revealed it, with the owner's last shot, and the opponent's unhit
// ships revealed in the opponent's colour at the end.
TAreaGrids GridsOf(const TMatchState& state, TDrawingArea area)
{
    const TConstPlayerSide owner = PlayerSide(state, static_cast<int>(area));
    const TConstPlayerSide opponent = PlayerSide(state, owner.Other);
    const QRgb ink = OpaqueRgb(owner.Colour);
    return {
        {GridPlaceOf(state, owner.Player, TGridSide::Left), TGridView(state, owner.Player, TGridSide::Left),
         opponent.LastShotX, opponent.LastShotY, PaleOf[opponent.Player], ink, OpaqueRgb(opponent.Colour)},
        {GridPlaceOf(state, owner.Player, TGridSide::Right), TGridView(state, owner.Player, TGridSide::Right),
         owner.LastShotX, owner.LastShotY, PaleOf[owner.Player], ink, OpaqueRgb(opponent.Colour)},
    };
}

// A font with its measurements. Every text is measured in the font it is drawn in: the width is
// its advance, the height the font's line height.
struct TMeasuredFont {
    QFont font;
    QFontMetrics metrics;
    explicit TMeasuredFont(const QFont& f) : font(f), metrics(f) {}
    int height() const { return metrics.height(); }
};

// One text in one font, measured and laid out once.
struct TLaidText {
    const TMeasuredFont* font;
    QStaticText layout;
    int width;
    int height;

    TLaidText(const TMeasuredFont& f, const QString& text)
        : font(&f), layout(text), width(f.metrics.horizontalAdvance(text)), height(f.height())
    {
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        layout.prepare(QTransform(), f.font);
    }
};

// Every font and text of a drawing area. They never change, so they are made once: laying the
// same few dozen texts out anew on each redraw would cost most of its time.
struct TAreaTexts {
    TMeasuredFont rulesBold{TahomaFont(9, true)};
    TMeasuredFont rulesFont{TahomaFont(9, false)};
    TMeasuredFont captions{TahomaFont(10, true)};
    TMeasuredFont titles{TahomaFont(11, true)};

    std::vector<TLaidText> rules;
    std::vector<TLaidText> letters;
    std::vector<TLaidText> numbers;
    TLaidText myFleet{titles, MyFleetTitle};
    TLaidText enemyFleet{titles, EnemyFleetTitle};

    // Each text points at its font above, so the set never moves.
    TAreaTexts(const TAreaTexts&) = delete;
    TAreaTexts& operator=(const TAreaTexts&) = delete;

    TAreaTexts()
    {
        for (const TText& line : RulesLines)
            rules.emplace_back(rulesFont, line);
        for (const TText& letter : ColumnLetters)
            letters.emplace_back(captions, letter);
        for (int k = 1; k <= BoardSize; ++k)
            numbers.emplace_back(captions, QString::number(k));
    }
};

const TAreaTexts& AreaTexts()
{
    // Made on the first redraw, once Tahoma is registered, and kept to the end of the process:
    // fonts must not outlive the application object, so this is never destroyed.
    static const TAreaTexts* const texts = [] {
        EnsureTahoma();
        return new TAreaTexts;
    }();
    return *texts;
}

// The symbols of the shot codes, in fonts of their own. No board shows one before the first shot, so they
// are made apart from the other texts: the first frame does not wait for three more fonts.
struct TShotMarks {
    TMeasuredFont missFont{TahomaFont(10, false)};
    TMeasuredFont markedFont{TahomaFont(12, false)};
    TMeasuredFont hitFont{TahomaFont(16, false)};
    TLaidText miss{missFont, QStringLiteral("*")};
    TLaidText marked{markedFont, QStringLiteral(".")};
    TLaidText hit{hitFont, QStringLiteral("X")};

    TShotMarks() = default;
    TShotMarks(const TShotMarks&) = delete;
    TShotMarks& operator=(const TShotMarks&) = delete;
};

const TShotMarks& ShotMarks()
{
    // As AreaTexts(): made when first needed and never destroyed.
    static const TShotMarks* const marks = [] {
        EnsureTahoma();
        return new TShotMarks;
    }();
    return *marks;
}

// The few operations of the Windows canvas that the drawing relies on, made pixel-exact on a
// QPainter in logical pixels. As on that canvas, every rectangle's right and bottom edges and every
// line's end point are excluded. Everything is filled as whole logical pixels, so the result does
// not depend on how Qt rasterises pens and stays crisp at any device pixel ratio.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter) : painter_(painter) {}

    // Pixels x1..x2-1 by y1..y2-1.
    void fill(int x1, int y1, int x2, int y2, const QBrush& brush)
    {
        if (x2 > x1 && y2 > y1)
            painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), brush);
    }
    void fill(int x1, int y1, int x2, int y2, QRgb colour) { fill(x1, y1, x2, y2, QBrush(QColor(colour))); }

    // A 1-pixel line from the first point up to, not including, the last.
    void horizontalLine(int x1, int x2, int y, QRgb colour) { fill(x1, y, x2, y + 1, colour); }
    void verticalLine(int x, int y1, int y2, QRgb colour) { fill(x, y1, x + 1, y2, colour); }

    // The Windows canvas's Rectangle(x1, y1, x2, y2) with a pen of width 2. Its outline runs through
    // the outermost pixels of x1..x2-1 by y1..y2-1, and the 2-pixel pen is centred on that outline
    // with the odd half pixel towards the top-left: the frame covers columns x1-1, x1 and x2-2,
    // x2-1, and rows y1-1, y1 and y2-2, y2-1. The interior brush (if any) fills inside the outline
    // before the pen is drawn over it.
    void rectangle2(int x1, int y1, int x2, int y2, QRgb pen, const QBrush* interior = nullptr)
    {
        if (interior)
            fill(x1, y1, x2 - 1, y2 - 1, *interior);
        fill(x1 - 1, y1 - 1, x2, y1 + 1, pen); // top
        fill(x1 - 1, y2 - 2, x2, y2, pen);     // bottom
        fill(x1 - 1, y1 - 1, x1 + 1, y2, pen); // left
        fill(x2 - 2, y1 - 1, x2, y2, pen);     // right
    }

    // Text whose box has its top-left corner at (x, y); the box is filled first when a solid
    // brush is given, as the Windows canvas does with a solid brush.
    void text(int x, int y, const TLaidText& text, QRgb colour, const QRgb* boxFill = nullptr)
    {
        if (boxFill)
            fill(x, y, x + text.width, y + text.height, *boxFill);
        if (text.font != font_) {
            painter_.setFont(text.font->font);
            font_ = text.font;
        }
        if (colour != penColour_ || !penSet_) {
            painter_.setPen(QColor(colour));
            penColour_ = colour;
            penSet_ = true;
        }
        painter_.drawStaticText(x, y, text.layout);
    }

private:
    QPainter& painter_;
    const TMeasuredFont* font_ = nullptr;
    QRgb penColour_ = 0;
    bool penSet_ = false;
};

void DrawRulesText(TCanvas& canvas, const TAreaTexts& texts, int top)
{
    // The line step is the height of "Ж" in the bold face, though the lines are regular.
    const int h = texts.rulesBold.height();
    const int g = h / 2;
    // The brush is still the solid cream of the background, so each line's box is cream.
    const QRgb cream = BoardPalette.Cream;
    for (std::size_t n = 0; n < RulesLines.size(); ++n) {
        const int y = top + int(n) * h + RulesGapsAbove[n] * g;
        canvas.text(0, y, texts.rules[n], BoardPalette.Black, &cream);
    }
}

void DrawGridLines(TCanvas& canvas, const TGridPlace& place)
{
    const int gx = place.left;
    const int gy = place.top;
    const int c = place.cellSize;
    const int reach = c / 2;
    for (int k = 0; k <= BoardSize; ++k) {
        canvas.horizontalLine(gx - reach, gx + BoardSize * c + reach, gy + k * c, BoardPalette.Grid);
        canvas.verticalLine(gx + k * c, gy - reach, gy + BoardSize * c + reach, BoardPalette.Grid);
    }
    canvas.rectangle2(gx, gy, gx + BoardSize * c + 2, gy + BoardSize * c + 2, BoardPalette.Black);
}

// Each letter centred above its column.
void DrawColumnLetters(TCanvas& canvas, const TAreaTexts& texts, const TGridPlace& place)
{
    for (int k = 1; k <= BoardSize; ++k) {
        const TLaidText& s = texts.letters[k - 1];
        const QRect column = place.Cell(k, 1);
        canvas.text(column.left() + (column.width() - s.width) / 2, column.top() - s.height - 3, s, BoardPalette.Black);
    }
}

// Each number centred on its row, left of the grid.
void DrawRowNumbers(TCanvas& canvas, const TAreaTexts& texts, const TGridPlace& place)
{
    for (int k = 1; k <= BoardSize; ++k) {
        const TLaidText& s = texts.numbers[k - 1];
        const QRect row = place.Cell(1, k);
        canvas.text(row.left() - s.width - 5, row.top() + (row.height() - s.height) / 2, s, BoardPalette.Black);
    }
}

void DrawTitle(TCanvas& canvas, const TLaidText& title, const TGridPlace& place)
{
    const QRect grid = place.Cells();
    canvas.text(grid.left() + (grid.width() - title.width) / 2, grid.top() - place.cellSize - title.height, title,
                BoardPalette.Black);
}

// The symbols of the shots, each placed by its own formula from its measured box.
void DrawCellSymbol(TCanvas& canvas, TCellView view, int cx, int cy, int c, QRgb ink)
{
    if (view == TCellView::Miss || view == TCellView::Hit || view == TCellView::Sunk) {
        const TLaidText& s = view == TCellView::Miss ? ShotMarks().miss : ShotMarks().hit;
        canvas.text(cx + ((c - s.width) * 6) / 10, cy + ((c - s.height) * 3) / 4, s, ink);
    } else if (view == TCellView::Marked) {
        const TLaidText& s = ShotMarks().marked;
        canvas.text(cx + (c - s.width) / 2, cy - (c - s.height) / 5, s, ink);
    }
}

// The diagonal cross-hatch of Qt::DiagCrossPattern (an 8 x 8 tile anchored at the origin, the same
// as the Windows canvas's), as a texture: a pattern brush stays in device pixels, a texture follows the
// painter's scale, so the hatch keeps its logical size on high-density images.
QBrush HatchBrush(QRgb ink)
{
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x == y || x == 7 - y)
                tile.setPixel(x, y, ink);
    return QBrush(tile);
}

// The four steps of a cell: fill, outline, symbol, reveal.
void DrawCell(TCanvas& canvas, const TGridSettings& grid, const QBrush& hatch, int i, int j)
{
    const QRect cell = grid.place.Cell(i, j);
    const int cx = cell.left();
    const int cy = cell.top();
    const int c = cell.width();
    const TCellView view = grid.view.At(i, j);
    // What the shown board holds: a ship or a shot.
    const bool held = view != TCellView::Water && view != TCellView::Revealed;

    if (held) {
        const bool highlighted = i == grid.highlightColumn && j == grid.highlightRow;
        canvas.fill(cx + 2, cy + 2, cx + c - 1, cy + c - 1, highlighted ? grid.highlight : BoardPalette.CellGrey);
    }
    if (view == TCellView::Ship || view == TCellView::Hit || view == TCellView::Sunk) {
        // The hatch draws only its lines; the fill shows between them.
        canvas.rectangle2(cx + 1, cy + 1, cx + c + 1, cy + c + 1, grid.ink, view == TCellView::Sunk ? &hatch : nullptr);
    }
    DrawCellSymbol(canvas, view, cx, cy, c, grid.ink);
    // An unhit ship of the opponent's, revealed at the end: its outline alone.
    if (view == TCellView::Revealed)
        canvas.rectangle2(cx + 1, cy + 1, cx + c + 1, cy + c + 1, grid.revealColour);
}

void DrawCells(TCanvas& canvas, const TGridSettings& grid)
{
    const QBrush hatch = HatchBrush(grid.ink);
    for (int j = 1; j <= BoardSize; ++j)
        for (int i = 1; i <= BoardSize; ++i)
            DrawCell(canvas, grid, hatch, i, j);
}

} // namespace

QSize DrawingAreaSize(int cellSize)
{
    const int c = cellSize;
    // The right grid's border ends (exclusive) at 202 + 22c, its bottom at 62 + 10c.
    const int gridsRight = RightGridLeft(GridLeft, c) + BoardSize * c + 2 + GridEndMargin;
    const int gridsBottom = GridTop + BoardSize * c + 2 + GridEndMargin;
    return {std::max(30 * c, gridsRight), std::max(14 * c, gridsBottom)};
}

QImage MakeDrawingAreaImage(int cellSize, qreal devicePixelRatio)
{
    const QSize logical = DrawingAreaSize(cellSize);
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(BoardPalette.Cream));
    return image;
}

void PaintDrawingArea(QImage& image, const TMatchState& state, TDrawingArea area)
{
    const TAreaGrids grids = GridsOf(state, area);
    const TAreaTexts& texts = AreaTexts();

    QPainter painter(&image);
    TCanvas canvas(painter);
    const QSizeF logical = image.deviceIndependentSize();
    canvas.fill(0, 0, int(std::ceil(logical.width())), int(std::ceil(logical.height())), BoardPalette.Cream);

    DrawRulesText(canvas, texts, grids.left.place.top);
    for (const TGridSettings* grid : {&grids.left, &grids.right})
        DrawGridLines(canvas, grid->place);
    for (const TGridSettings* grid : {&grids.left, &grids.right})
        DrawColumnLetters(canvas, texts, grid->place);
    for (const TGridSettings* grid : {&grids.left, &grids.right})
        DrawRowNumbers(canvas, texts, grid->place);
    DrawTitle(canvas, texts.myFleet, grids.left.place);
    DrawTitle(canvas, texts.enemyFleet, grids.right.place);
    for (const TGridSettings* grid : {&grids.left, &grids.right})
        DrawCells(canvas, *grid);
}

void PrepareShotMarks()
{
    ShotMarks();
}

void DrawBoardImages(const TMatchState& state, QImage& imageU1, QImage& imageU2)
{
    PaintDrawingArea(imageU1, state, TDrawingArea::U1);
    PaintDrawingArea(imageU2, state, TDrawingArea::U2);
}

} // namespace vorlund
