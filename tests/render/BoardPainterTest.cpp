// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Pixel probes of both drawing areas at positions computed from CellSize, for each phase of a match.
#include "RenderProbes.h"

#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <array>
#include <cstring>

namespace vorlund {
namespace {

using namespace probes;
using enum TGrid;

constexpr const TBoardPalette& P = BoardPalette;

void PlaceShip(TBoard& board, int column, int row, int length, bool horizontal)
{
    for (int k = 0; k < length; ++k)
        board.at(horizontal ? column + k : column, horizontal ? row : row + k) = CellShip;
}

class BoardPainterTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetStartupState(state);
        state.CellSize = MeasureCellSize();
        c = state.CellSize;
    }

    void Paint(qreal dpr = 1.0)
    {
        u1 = MakeDrawingAreaImage(c, dpr);
        u2 = MakeDrawingAreaImage(c, dpr);
        DrawBoardImages(state, u1, u2);
    }

    void NewMatch(bool vsComputer)
    {
        state.VsComputer = vsComputer;
        state.Placing = true;
        state.Fighting = state.Finished = state.Ready1 = state.Ready2 = false;
    }

    void BeginBattle()
    {
        state.Placing = state.Finished = false;
        state.Fighting = state.Ready1 = state.Ready2 = state.Player1Turn = true;
    }

    void EndMatch()
    {
        state.Placing = state.Fighting = false;
        state.Finished = true;
    }

    void Shot1(int column, int row)
    {
        FireShot(column, row, state.ShotBoard1, state.FleetBoard2);
        state.LastShot1X = column;
        state.LastShot1Y = row;
    }

    void Shot2(int column, int row)
    {
        FireShot(column, row, state.ShotBoard2, state.FleetBoard1);
        state.LastShot2X = column;
        state.LastShot2Y = row;
    }

    // Player 2's fleet: a two-cell ship (2,2)-(3,2), a three-cell ship (6,5)-(6,7), a single (9,9).
    // Player 1's fleet: a two-cell ship (1,1)-(1,2), a single (5,5), a three-cell ship (8,3)-(10,3).
    // Player 1 sinks the two-cell ship, hits (6,5) and last misses at (4,9); the other side sinks the
    // single at (5,5), misses at (10,10) and last hits (8,3).
    void PlayBattle(bool vsComputer)
    {
        NewMatch(vsComputer);
        PlaceShip(state.FleetBoard2, 2, 2, 2, true);
        PlaceShip(state.FleetBoard2, 6, 5, 3, false);
        PlaceShip(state.FleetBoard2, 9, 9, 1, true);
        PlaceShip(state.FleetBoard1, 1, 1, 2, false);
        PlaceShip(state.FleetBoard1, 5, 5, 1, true);
        PlaceShip(state.FleetBoard1, 8, 3, 3, true);
        BeginBattle();
        Shot1(2, 2);
        Shot1(3, 2);
        Shot1(6, 5);
        Shot1(4, 9);
        Shot2(5, 5);
        Shot2(10, 10);
        Shot2(8, 3);
    }

    QRgb Centre(const QImage& image, TGrid grid, int column, int row) const
    {
        const QPoint corner = CellCorner(grid, column, row, c);
        return At(image, corner.x() + c / 2, corner.y() + c / 2);
    }

    // The pixels across the middle row of a cell from one pixel left of its grid line to one pixel
    // right of the next: cx-1, cx, cx+1, cx+2, cx+c-2, cx+c-1, cx+c, cx+c+1. The same holds down the
    // middle column (checked at both).
    void ExpectAcross(const QImage& image, TGrid grid, int column, int row, const std::array<QRgb, 8>& expected) const
    {
        const QPoint corner = CellCorner(grid, column, row, c);
        const int offsets[8] = {-1, 0, 1, 2, c - 2, c - 1, c, c + 1};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(At(image, corner.x() + offsets[k], corner.y() + c / 2), expected[k])
                << "x offset " << offsets[k] << " of cell (" << column << ", " << row << ")";
            EXPECT_EQ(At(image, corner.x() + c / 2, corner.y() + offsets[k]), expected[k])
                << "y offset " << offsets[k] << " of cell (" << column << ", " << row << ")";
        }
    }

    // Pixels of the strip cx+2..cx+5 down the cell's fill, left of any symbol, that match the test.
    int CountInStrip(const QImage& image, TGrid grid, int column, int row, const std::function<bool(QRgb)>& test) const
    {
        const QPoint corner = CellCorner(grid, column, row, c);
        return CountIn(image, corner.x() + 2, corner.y() + 2, corner.x() + 6, corner.y() + c - 1, test);
    }

    bool StripIs(const QImage& image, TGrid grid, int column, int row, QRgb fill) const
    {
        return CountInStrip(image, grid, column, row, [&](QRgb p) { return p != fill; }) == 0;
    }

    bool HatchedOver(const QImage& image, TGrid grid, int column, int row, QRgb ink, QRgb fill) const
    {
        return CountInStrip(image, grid, column, row, [&](QRgb p) { return p == ink; }) > 0
               && CountInStrip(image, grid, column, row, [&](QRgb p) { return p == fill; }) > 0
               && CountInStrip(image, grid, column, row, [&](QRgb p) { return p != ink && p != fill; }) == 0;
    }

    // Some pixel of the cell's inside leans towards the ink: its symbol is drawn.
    bool HasSymbol(const QImage& image, TGrid grid, int column, int row, QRgb ink, QRgb fill) const
    {
        const QPoint corner = CellCorner(grid, column, row, c);
        return CountIn(image, corner.x() + 2, corner.y() + 2, corner.x() + c - 1, corner.y() + c - 1,
                       [&](QRgb p) { return LeansTo(p, ink, fill); })
               > 0;
    }

    TMatchState state;
    int c = 0;
    QImage u1;
    QImage u2;
};

// Before any match both areas show the rules text, two empty captioned grids with grey lines
// standing out by half a cell and a 2-pixel black border, and no cell fill at all.
TEST_F(BoardPainterTest, IdleAreasShowEmptyGrids)
{
    Paint();
    for (const QImage* image : {&u1, &u2}) {
        EXPECT_EQ(image->deviceIndependentSize().toSize(), QSize(30 * c, 14 * c));
        for (TGrid grid : {Left, Right}) {
            const int gx = GridX(grid, c);
            const int gy = GridTop;
            for (int j = 1; j <= BoardSize; ++j)
                for (int i = 1; i <= BoardSize; ++i) {
                    const QPoint corner = CellCorner(grid, i, j, c);
                    ASSERT_EQ(Centre(*image, grid, i, j), P.Cream) << i << ", " << j;
                    ASSERT_EQ(At(*image, corner.x() + 1, corner.y() + 1), P.Cream) << i << ", " << j;
                }
            for (int k = 1; k < BoardSize; ++k) {
                EXPECT_EQ(At(*image, gx + k * c, gy + c / 2), P.Grid) << "vertical line " << k;
                EXPECT_EQ(At(*image, gx + c / 2, gy + k * c), P.Grid) << "horizontal line " << k;
            }
            // Lines stand out by c div 2 beyond the border: above and to the left.
            EXPECT_EQ(At(*image, gx + 5 * c, gy - 2), P.Grid);
            EXPECT_EQ(At(*image, gx + 5 * c, gy - c / 2), P.Grid);
            EXPECT_EQ(At(*image, gx + 5 * c, gy - c / 2 - 1), P.Cream);
            EXPECT_EQ(At(*image, gx - c / 2, gy + 5 * c), P.Grid);
            EXPECT_EQ(At(*image, gx - c / 2 - 1, gy + 5 * c), P.Cream);
            // The border covers the outer grid line and one pixel outside it, on all four sides.
            const int mid = gx + 4 * c + c / 2;
            const int midY = gy + 4 * c + c / 2;
            const std::pair<int, QRgb> across[] = {{-2, P.Cream},        {-1, P.Black},         {0, P.Black},
                                                   {1, P.Cream},         {10 * c - 1, P.Cream}, {10 * c, P.Black},
                                                   {10 * c + 1, P.Black}};
            for (const auto& [offset, colour] : across) {
                EXPECT_EQ(At(*image, gx + offset, midY), colour) << "border, x offset " << offset;
                EXPECT_EQ(At(*image, mid, gy + offset), colour) << "border, y offset " << offset;
            }
            EXPECT_EQ(At(*image, mid, gy + 10 * c + 2), P.Cream);
            // Letters above the grid, numbers left of it, the title a cell higher.
            EXPECT_GT(CountIn(*image, gx, gy - 3 - c, gx + c, gy - 3, IsDark), 0) << "letter А";
            EXPECT_GT(CountIn(*image, gx - c, gy, gx - 5, gy + c, IsDark), 0) << "number 1";
            EXPECT_EQ(CountIn(*image, gx - 4, gy + 1, gx - 1, gy + c, IsDark), 0) << "gap right of the numbers";
            EXPECT_GT(CountIn(*image, gx, gy - 2 * c - 4, gx + 10 * c, gy - c, IsDark), 0) << "title";
        }
        // The rules text: its first and last lines at the left, nothing dark right of it.
        const int h = QFontMetrics(TahomaFont(9, true)).height();
        const int lastLineTop = GridTop + 17 * h + 2 * (h / 2);
        EXPECT_GT(CountIn(*image, 0, GridTop, 150, GridTop + h, IsDark), 0);
        EXPECT_GT(CountIn(*image, 0, lastLineTop, 150, lastLineTop + h, IsDark), 0);
        EXPECT_EQ(CountIn(*image, 0, lastLineTop + 2 * h, 180, 14 * c, IsDark), 0);
        EXPECT_EQ(CountIn(*image, 160, GridTop, 180, GridTop + 9 * c, IsDark), 0);
    }
}

// While placing, a ship cell is grey inside a 2-pixel outline in ink that covers the grid lines and
// the 1-pixel margin; the other player's area does not show it.
TEST_F(BoardPainterTest, PlacedShipIsOutlinedInInk)
{
    NewMatch(false);
    PlaceShip(state.FleetBoard1, 7, 7, 1, true);
    PlaceShip(state.FleetBoard2, 2, 3, 1, true);
    Paint();
    ExpectAcross(u1, Left, 7, 7, {P.Cream, P.Blue, P.Blue, P.CellGrey, P.CellGrey, P.Blue, P.Blue, P.Cream});
    ExpectAcross(u2, Left, 2, 3, {P.Cream, P.Green, P.Green, P.CellGrey, P.CellGrey, P.Green, P.Green, P.Cream});
    EXPECT_TRUE(StripIs(u1, Left, 7, 7, P.CellGrey));
    EXPECT_EQ(Centre(u1, Left, 7, 7), P.CellGrey);
    EXPECT_EQ(Centre(u2, Right, 7, 7), P.Cream);
    EXPECT_EQ(Centre(u1, Right, 2, 3), P.Cream);
}

// In a two-player match a confirmed fleet vanishes from its own tab while the other player places.
TEST_F(BoardPainterTest, ConfirmedFleetIsHiddenWhileTheOtherPlaces)
{
    NewMatch(false);
    PlaceShip(state.FleetBoard1, 7, 7, 1, true);
    PlaceShip(state.FleetBoard2, 2, 3, 1, true);
    state.Ready1 = true;
    Paint();
    ExpectAcross(u1, Left, 7, 7, {P.Cream, P.Grid, P.Cream, P.Cream, P.Cream, P.Cream, P.Grid, P.Cream});
    EXPECT_EQ(Centre(u2, Left, 2, 3), P.CellGrey);

    state.Ready1 = false;
    state.Ready2 = true;
    Paint();
    EXPECT_EQ(Centre(u1, Left, 7, 7), P.CellGrey);
    EXPECT_EQ(Centre(u2, Left, 2, 3), P.Cream);
}

// During a battle against the computer each shot code has its look: a miss is filled inside a
// 1-pixel margin with "*", a marked cell with ".", a hit is outlined with "X", the cells of a sunk
// ship are hatched in ink over their fill, and each side's last shot is tinted in its colour on
// both tabs. The state itself is left as it was.
TEST_F(BoardPainterTest, BattleShowsShotsSinkingAndLastShots)
{
    PlayBattle(true);
    const TMatchState before = state;
    Paint();

    // ImageU1, right grid: player 1's shot record, ink blue; the last shot (4,9) in pale blue.
    ExpectAcross(u1, Right, 4, 9, {P.Cream, P.Grid, P.Cream, P.PaleBlue, P.PaleBlue, P.Cream, P.Grid, P.Cream});
    EXPECT_TRUE(HasSymbol(u1, Right, 4, 9, P.Blue, P.PaleBlue)) << "*";
    EXPECT_TRUE(StripIs(u1, Right, 1, 1, P.CellGrey)) << "marked water next to the sunk ship";
    EXPECT_TRUE(HasSymbol(u1, Right, 1, 1, P.Blue, P.CellGrey)) << ".";
    EXPECT_TRUE(HatchedOver(u1, Right, 2, 2, P.Blue, P.CellGrey));
    EXPECT_TRUE(HatchedOver(u1, Right, 3, 2, P.Blue, P.CellGrey));
    ExpectAcross(u1, Right, 6, 5, {P.Cream, P.Blue, P.Blue, P.CellGrey, P.CellGrey, P.Blue, P.Blue, P.Cream});
    EXPECT_TRUE(StripIs(u1, Right, 6, 5, P.CellGrey)) << "a ship afloat is not hatched";
    EXPECT_TRUE(HasSymbol(u1, Right, 6, 5, P.Blue, P.CellGrey)) << "X";
    EXPECT_EQ(Centre(u1, Right, 9, 9), P.Cream) << "unhit enemy ship";
    EXPECT_EQ(Centre(u1, Right, 6, 6), P.Cream) << "unhit enemy ship";

    // ImageU1, left grid: player 1's fleet, ink blue; the computer's last shot (8,3) in pale green.
    EXPECT_TRUE(StripIs(u1, Left, 8, 3, P.PaleGreen));
    EXPECT_EQ(At(u1, CellCorner(Left, 8, 3, c).x() + 1, CellCorner(Left, 8, 3, c).y() + c / 2), P.Blue);
    EXPECT_TRUE(HatchedOver(u1, Left, 5, 5, P.Blue, P.CellGrey));
    EXPECT_TRUE(StripIs(u1, Left, 10, 10, P.CellGrey));
    EXPECT_EQ(Centre(u1, Left, 1, 2), P.CellGrey) << "own ship afloat";

    // ImageU2: the same shots in green ink, each highlighted in the same tint as on ImageU1.
    EXPECT_TRUE(StripIs(u2, Left, 4, 9, P.PaleBlue));
    EXPECT_TRUE(HasSymbol(u2, Left, 4, 9, P.Green, P.PaleBlue));
    EXPECT_TRUE(HatchedOver(u2, Left, 2, 2, P.Green, P.CellGrey));
    ExpectAcross(u2, Left, 9, 9, {P.Cream, P.Green, P.Green, P.CellGrey, P.CellGrey, P.Green, P.Green, P.Cream});
    EXPECT_TRUE(StripIs(u2, Right, 8, 3, P.PaleGreen));
    EXPECT_TRUE(HatchedOver(u2, Right, 5, 5, P.Green, P.CellGrey)) << "sunk test reads FleetBoard1";
    EXPECT_EQ(Centre(u2, Right, 9, 3), P.Cream) << "no reveal while the battle lasts";

    EXPECT_EQ(std::memcmp(&state.FleetBoard1, &before.FleetBoard1, sizeof(TBoard)), 0);
    EXPECT_EQ(std::memcmp(&state.FleetBoard2, &before.FleetBoard2, sizeof(TBoard)), 0);
    EXPECT_EQ(std::memcmp(&state.ShotBoard1, &before.ShotBoard1, sizeof(TBoard)), 0);
    EXPECT_EQ(std::memcmp(&state.ShotBoard2, &before.ShotBoard2, sizeof(TBoard)), 0);
    EXPECT_EQ((std::array{state.BoardLeft1, state.BoardTop1, state.BoardLeft2, state.BoardTop2}),
              (std::array{200, 60, 200, 60}));
}

// A last-shot marker on an empty cell, or (0, 0), highlights nothing.
TEST_F(BoardPainterTest, HighlightNeedsAShotCell)
{
    PlayBattle(true);
    state.LastShot1X = 7;
    state.LastShot1Y = 7;
    state.LastShot2X = 0;
    state.LastShot2Y = 0;
    Paint();
    EXPECT_EQ(Centre(u1, Right, 7, 7), P.Cream);
    EXPECT_EQ(Centre(u2, Left, 7, 7), P.Cream);
    EXPECT_TRUE(StripIs(u1, Right, 4, 9, P.CellGrey));
    EXPECT_TRUE(StripIs(u1, Left, 8, 3, P.CellGrey));
}

// At the end of a match the right grids outline the opponent's unhit ships in the owner's colour;
// cells already shot keep their own look.
TEST_F(BoardPainterTest, MatchOverRevealsUnhitShips)
{
    PlayBattle(true);
    EndMatch();
    Paint();
    ExpectAcross(u1, Right, 9, 9, {P.Cream, P.Green, P.Green, P.Cream, P.Cream, P.Green, P.Green, P.Cream});
    EXPECT_EQ(At(u1, CellCorner(Right, 6, 6, c).x() + 1, CellCorner(Right, 6, 6, c).y() + c / 2), P.Green);
    EXPECT_EQ(At(u1, CellCorner(Right, 6, 5, c).x() + 1, CellCorner(Right, 6, 5, c).y() + c / 2), P.Blue)
        << "the hit cell keeps player 1's ink";
    EXPECT_EQ(At(u2, CellCorner(Right, 1, 2, c).x() + 1, CellCorner(Right, 1, 2, c).y() + c / 2), P.Blue);
    EXPECT_EQ(At(u2, CellCorner(Right, 9, 3, c).x() + 1, CellCorner(Right, 9, 3, c).y() + c / 2), P.Blue);
    EXPECT_EQ(Centre(u2, Right, 9, 3), P.Cream);
    EXPECT_TRUE(HatchedOver(u2, Right, 5, 5, P.Green, P.CellGrey));
}

// In a two-player battle no grid shows an unhit ship; each left grid shows the opponent's shots
// at the owner's fleet, with sunk ships hatched from the fleet board.
TEST_F(BoardPainterTest, TwoPlayerBattleHidesUnhitShips)
{
    PlayBattle(false);
    Paint();
    for (int j = 1; j <= BoardSize; ++j)
        for (int i = 1; i <= BoardSize; ++i) {
            if (state.FleetBoard1.at(i, j) == CellShip) {
                EXPECT_EQ(Centre(u1, Left, i, j), P.Cream) << i << ", " << j;
                EXPECT_EQ(Centre(u2, Right, i, j), P.Cream) << i << ", " << j;
            }
            if (state.FleetBoard2.at(i, j) == CellShip) {
                EXPECT_EQ(Centre(u2, Left, i, j), P.Cream) << i << ", " << j;
                EXPECT_EQ(Centre(u1, Right, i, j), P.Cream) << i << ", " << j;
            }
        }
    EXPECT_TRUE(HatchedOver(u1, Left, 5, 5, P.Blue, P.CellGrey));
    EXPECT_TRUE(StripIs(u1, Left, 8, 3, P.PaleGreen));
    EXPECT_TRUE(HasSymbol(u1, Left, 10, 10, P.Blue, P.CellGrey));
    EXPECT_TRUE(HatchedOver(u2, Left, 3, 2, P.Green, P.CellGrey));
    EXPECT_TRUE(StripIs(u2, Left, 4, 9, P.PaleBlue));

    EndMatch();
    Paint();
    EXPECT_EQ(Centre(u1, Left, 1, 2), P.CellGrey) << "the full fleets return when the match is over";
    EXPECT_EQ(Centre(u2, Left, 9, 9), P.CellGrey);
}

// On a high-density image the same logical pixels carry the same colours, and a 1-pixel grid line
// fills exactly its own device pixels.
TEST_F(BoardPainterTest, DenseImageKeepsLogicalGeometry)
{
    PlayBattle(true);
    Paint(1.0);
    const QImage plain1 = u1;
    Paint(2.0);
    ASSERT_EQ(u1.size(), QSize(60 * c, 28 * c));
    EXPECT_EQ(u1.deviceIndependentSize().toSize(), QSize(30 * c, 14 * c));
    for (TGrid grid : {Left, Right})
        for (int j = 1; j <= BoardSize; ++j)
            for (int i = 1; i <= BoardSize; ++i) {
                const QPoint corner = CellCorner(grid, i, j, c);
                for (int offset : {-1, 0, 1, 2, 3, 4, 5, c - 2, c - 1}) {
                    ASSERT_EQ(At(u1, corner.x() + offset, corner.y() + c / 2),
                              At(plain1, corner.x() + offset, corner.y() + c / 2))
                        << i << ", " << j << " offset " << offset;
                }
            }
    const int lineY = GridTop + 5 * c;
    const int x = 2 * (GridLeft - c / 2 + 2);
    EXPECT_EQ(u1.pixel(x, 2 * lineY - 1), P.Cream);
    EXPECT_EQ(u1.pixel(x, 2 * lineY), P.Grid);
    EXPECT_EQ(u1.pixel(x, 2 * lineY + 1), P.Grid);
    EXPECT_EQ(u1.pixel(x, 2 * lineY + 2), P.Cream);
}

// The area is 30 x 14 cells at the designed cell of 26; a smaller cell widens it so that the right
// grid's border still shows whole.
TEST_F(BoardPainterTest, AreaHoldsBothGridsAtAnyCellSize)
{
    EXPECT_EQ(DrawingAreaSize(26), QSize(780, 364));
    EXPECT_EQ(DrawingAreaSize(30), QSize(900, 420));
    for (int small : {16, 20, 24, 25}) {
        c = state.CellSize = small;
        Paint();
        const int borderEnd = 202 + 22 * c; // exclusive
        ASSERT_GT(u1.width(), borderEnd) << small;
        ASSERT_GT(u1.height(), GridTop + 10 * c + 1) << small;
        EXPECT_EQ(At(u1, borderEnd - 1, GridTop + 5 * c + c / 2), P.Black) << small;
        EXPECT_EQ(At(u1, borderEnd - 2, GridTop + 5 * c + c / 2), P.Black) << small;
        EXPECT_EQ(At(u1, GridLeft + 12 * c + 5 * c + c / 2, GridTop + 10 * c + 1), P.Black) << small;
    }
}

} // namespace
} // namespace vorlund
