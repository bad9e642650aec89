// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The drawing areas follow a change of the screen's scale while the game runs.
#include "WindowTesting.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace vorlund::window_testing {
namespace {

class PixelRatio : public WindowTest {
protected:
    // The scale of the window's screen, changed as a desktop changes it while programs run.
    void SetScale(qreal scale) { QHighDpiScaling::setScreenFactor(window->screen(), scale); }
    ~PixelRatio() override
    {
        if (window != nullptr)
            SetScale(1);
    }
};

// A match under way at scale 1, the scale set to 2: the areas show exactly what a start at scale 2 shows for the
// same boards; back at 1, exactly what they showed before.
TEST_F(PixelRatio, BoardsFollowAScaleChangeAsAStartAtThatScale)
{
    Open();
    NewGameThroughDialog(false);
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    const TGridCell ship = CellsWith(Match.FleetBoard2, CellShip).front();
    ClickCell(window->ImageU1, TGrid::Right, ship.column, ship.row);
    ASSERT_EQ(Match.ShotBoard1.at(ship.column, ship.row), CellHit);
    const QImage atOne = window->ImageU1->grab().toImage();
    ASSERT_EQ(atOne.devicePixelRatio(), 1.0);

    SetScale(2);
    ASSERT_EQ(window->devicePixelRatioF(), 2.0);
    const QImage changed = window->ImageU1->grab().toImage();
    EXPECT_EQ(changed.size(), atOne.size() * 2);
    EXPECT_EQ(window->ImageU2->Picture.devicePixelRatio(), 2.0) << "the other tab's area is remade with it";

    // A start at scale 2 showing the same boards.
    TMatchState freshMatch;
    TRecordingSoundBackend freshSound;
    TProgramWindows fresh(freshMatch, freshSound, AppDir());
    freshMatch = Match;
    fresh.MainWindow().DrawBoards();
    for (const auto& [changedArea, freshArea] : {std::pair{window->ImageU1, fresh.MainWindow().ImageU1},
                                                 std::pair{window->ImageU2, fresh.MainWindow().ImageU2}}) {
        ASSERT_EQ(freshArea->Picture.devicePixelRatio(), 2.0);
        EXPECT_TRUE(changedArea->Picture == freshArea->Picture) << "the remade picture differs from a start's";
    }
    EXPECT_TRUE(changed == fresh.MainWindow().ImageU1->grab().toImage()) << "the area on screen differs";

    SetScale(1);
    EXPECT_TRUE(window->ImageU1->grab().toImage() == atOne) << "back at scale 1 the area is not as it was";
}

} // namespace
} // namespace vorlund::window_testing
