// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The picture and the screen reader agree on every cell: for matches in each phase and mode, each cell of the four
// grids as its pixels show it is what its accessible cell says.
#include "render/RenderProbes.h"

#include "tests/support/CaseName.h"
#include "ui/access/BoardAccessible.h"
#include "ui/render/BoardFonts.h"
#include "ui/render/BoardPainter.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

namespace vorlund {
namespace {

using namespace probes;

constexpr const TBoardPalette& P = BoardPalette;

enum class TPhase { Placing, Fighting, Finished };

struct TCase {
    const char* name;
    bool vsComputer;
    TPhase phase;
    int shots;       // by each side, at random cells
    bool showsShips; // some grid shows a ship (none does during a two-player battle)
};

void PrintTo(const TCase& match, std::ostream* out)
{
    *out << match.name;
}

// What a cell's pixels show, in the reader's words. Read from the cell's left outline column (cx + 1), a strip of
// its fill left of any symbol (cx + 2 .. cx + 5), and the ink inside its outline.
QString PaintedWord(const QImage& image, TGrid grid, int column, int row, int c, QRgb ink, QRgb opponentInk)
{
    const QPoint corner = CellCorner(grid, column, row, c);
    const int cx = corner.x();
    const int cy = corner.y();
    const QRgb edge = At(image, cx + 1, cy + c / 2);
    if (edge == opponentInk)
        return QStringLiteral("корабль"); // revealed at the end
    // The fill shows in the strip, between the lines of a hatch if there is one.
    QRgb fill = P.Cream;
    for (int y = cy + 2; y < cy + c - 1 && fill == P.Cream; ++y)
        for (int x = cx + 2; x < cx + 6; ++x)
            if (const QRgb p = At(image, x, y); p == P.CellGrey || p == P.PaleBlue || p == P.PaleGreen)
                fill = p;
    if (fill == P.Cream)
        return edge == P.Cream ? QStringLiteral("вода") : QStringLiteral("?");
    // The ink inside the outline and the margin: a symbol or a hatch.
    int inkLeft = cx + c;
    int inkRight = cx;
    for (int y = cy + 2; y < cy + c - 1; ++y)
        for (int x = cx + 2; x < cx + c - 1; ++x)
            if (LeansTo(At(image, x, y), ink, fill)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    const bool hasInk = inkRight >= inkLeft;
    if (edge == ink) {
        if (CountIn(image, cx + 2, cy + 2, cx + 6, cy + c - 1, [&](QRgb p) { return p == ink; }) > 0)
            return QStringLiteral("потоплен"); // hatched
        return hasInk ? QStringLiteral("попадание") : QStringLiteral("корабль");
    }
    if (!hasInk)
        return QStringLiteral("?");
    // "*" is several pixels wide; "." is a dot.
    return inkRight - inkLeft >= 4 ? QStringLiteral("мимо") : QStringLiteral("отмечено");
}

class CellView : public testing::TestWithParam<TCase> {
protected:
    // Both fleets at random; then each side's shots, each side's last shot kept for the highlight.
    TMatchState Play(const TCase& match) const
    {
        TMatchState state;
        SetStartupState(state);
        state.CellSize = MeasureCellSize();
        state.VsComputer = match.vsComputer;
        SeedRandom(20260101);
        AutoPlaceFleet(state.FleetBoard1);
        AutoPlaceFleet(state.FleetBoard2);
        for (int shot = 0; shot < match.shots; ++shot) {
            state.LastShot1X = Random(BoardSize) + 1;
            state.LastShot1Y = Random(BoardSize) + 1;
            FireShot(state.LastShot1X, state.LastShot1Y, state.ShotBoard1, state.FleetBoard2);
            state.LastShot2X = Random(BoardSize) + 1;
            state.LastShot2Y = Random(BoardSize) + 1;
            FireShot(state.LastShot2X, state.LastShot2Y, state.ShotBoard2, state.FleetBoard1);
        }
        state.Placing = match.phase == TPhase::Placing;
        state.Fighting = match.phase == TPhase::Fighting;
        state.Finished = match.phase == TPhase::Finished;
        // While placing, player 1 has confirmed: a two-player match hides that fleet from its own tab.
        state.Ready1 = true;
        state.Ready2 = match.phase != TPhase::Placing;
        state.Player1Turn = true;
        return state;
    }
};

TEST_P(CellView, PictureAndReaderAgreeOnEveryCell)
{
    const TMatchState state = Play(GetParam());
    const int c = state.CellSize;
    QImage images[2] = {MakeDrawingAreaImage(c), MakeDrawingAreaImage(c)};
    DrawBoardImages(state, images[0], images[1]);
    std::set<QString> seen;
    for (int player = 1; player <= 2; ++player) {
        const QRgb ink = player == 1 ? P.Blue : P.Green;
        const QRgb opponentInk = player == 1 ? P.Green : P.Blue;
        for (TGridSide side : {TGridSide::Left, TGridSide::Right})
            for (int row = 1; row <= BoardSize; ++row)
                for (int column = 1; column <= BoardSize; ++column) {
                    const TGrid grid = side == TGridSide::Left ? TGrid::Left : TGrid::Right;
                    const QString painted = PaintedWord(images[player - 1], grid, column, row, c, ink, opponentInk);
                    const QString said = CellStateText(state, player, side, column, row);
                    EXPECT_EQ(painted.toStdString(), said.toStdString())
                        << "player " << player << (side == TGridSide::Left ? " left " : " right ")
                        << CellCoordinate(column, row).toStdString();
                    seen.insert(said);
                }
    }
    // Every kind of cell the match can show was met.
    EXPECT_EQ(seen.count(QStringLiteral("корабль")), GetParam().showsShips ? 1U : 0U);
    EXPECT_EQ(seen.size(), GetParam().shots > 0 ? 5U + (GetParam().showsShips ? 1U : 0U) : 2U);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, CellView,
                         testing::Values(TCase{"PlacingOfTwoWithTheFirstConfirmed", false, TPhase::Placing, 0, true},
                                         TCase{"BattleAgainstTheComputer", true, TPhase::Fighting, 60, true},
                                         TCase{"BattleOfTwo", false, TPhase::Fighting, 60, false},
                                         TCase{"OverAgainstTheComputer", true, TPhase::Finished, 45, true},
                                         TCase{"OverOfTwo", false, TPhase::Finished, 70, true}),
                         TCaseName{});

} // namespace
} // namespace vorlund
