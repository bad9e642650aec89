// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Play by the keyboard alone on the real widgets: whole matches in both modes by key presses, the cursor outline
// only after a key, activation keys dropped during pauses, the focus hand-over, the shortcuts, and what the
// accessible tree and its events tell a screen reader.
#include "WindowTesting.h"

#include "ui/access/BoardAccessible.h"
#include "ui/access/FleetReport.h"
#include "ui/access/KeyboardPlay.h"
#include "ui/access/ReaderTexts.h"
#include "ui/access/ReaderVoice.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace vorlund {
namespace {

using namespace window_testing;

// The texts the game gives a screen reader, in order, while it lives. The keys line is left out unless asked for:
// it comes by a timer once the player has paused after reaching a drawing area by keys, and on a crowded machine
// such a pause can pass between any two steps of a test.
class TNoticeRecorder {
public:
    enum class TKeysLineTold { Left, Kept };

    explicit TNoticeRecorder(TKeyboardPlay& keyboard, TKeysLineTold keysLine = TKeysLineTold::Left)
        : connection_(QObject::connect(&keyboard, &TKeyboardPlay::Told, [this, keysLine](const QString& text) {
              if (keysLine == TKeysLineTold::Kept || text != KeysLine.String())
                  seen_ << text;
          }))
    {
    }
    ~TNoticeRecorder() { QObject::disconnect(connection_); }
    QStringList& Seen() { return seen_; }

private:
    QStringList seen_;
    QMetaObject::Connection connection_;
};

// Typed as a keyboard layout gives it: a key event carrying the character.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// A fleet that keeps the rules: the four-cell ship, the two three-cell ships, the three two-cell ships and the
// four one-cell ships, a blank row between the rows of ships.
const std::vector<TGridCell> KeyboardFleet{
    {1, 1}, {2, 1}, {3, 1}, {4, 1},                 //
    {1, 3}, {2, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 3}, //
    {1, 5}, {2, 5}, {4, 5}, {5, 5}, {7, 5}, {8, 5}, //
    {1, 7}, {3, 7}, {5, 7}, {7, 7},
};

class KeyboardPlay : public WindowTest {
protected:
    KeyboardPlay()
    {
        WriteSounds();
        Open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The offscreen platform may hand the activation back to a dialog that has just closed, some events later:
    // the main window is activated until it stays so.
    void EnsureActive()
    {
        if (QApplication::activeModalWidget() != nullptr)
            return;
        EXPECT_TRUE(WaitUntil([this] {
            if (!window->isActiveWindow())
                window->activateWindow();
            QTest::qWait(10);
            return window->isActiveWindow() && QApplication::activeWindow() == window;
        }));
    }

    // A key pressed where the focus is. The offscreen platform has no window manager to hand the activation back
    // to the main window when a modal dialog closes, so that is done here as a desktop would.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        EnsureActive();
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(target, key, modifiers);
    }

    // Tab (or Shift+Tab) until the widget has the focus.
    void TabTo(QWidget* widget, bool backwards = false)
    {
        for (int presses = 0; presses < 30 && QApplication::focusWidget() != widget; ++presses)
            Press(backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Moves the cursor of the focused drawing area with the keys a player would use.
    void CursorTo(TGridCell cell)
    {
        Press(Qt::Key_Home);
        Press(Qt::Key_PageUp);
        for (int k = 1; k < cell.column; ++k)
            Press(Qt::Key_Right);
        for (int k = 1; k < cell.row; ++k)
            Press(Qt::Key_Down);
    }

    void ShootAt(TGridCell cell)
    {
        CursorTo(cell);
        Press(Qt::Key_Space);
    }

    // A battle against the computer, the fleet placed at random and confirmed, player 1's drawing area focused.
    void StartBattleWithTheGridFocused()
    {
        NewGameThroughDialog(false);
        QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
        QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
        EnsureActive();
        window->ImageU1->setFocus(Qt::TabFocusReason);
    }

    // "Новая игра" by Ctrl+N, the dialog answered by keys: Down picks two players, Return confirms.
    void NewGameByKeys(bool twoPlayers)
    {
        TModalCloser closer([twoPlayers](QWidget* dialog) {
            auto* form2 = qobject_cast<TForm2*>(dialog);
            ASSERT_NE(form2, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form2->RadioButton1; }));
            if (twoPlayers)
                QTest::keyClick(form2->RadioButton1, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        Press(Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(closer.Seen().size(), 1U);
        ASSERT_TRUE(Match.Placing);
        EXPECT_EQ(Match.VsComputer, !twoPlayers);
    }

    // All ship cells of a fleet, in the order a player who knows them would shoot.
    static std::vector<TGridCell> ShipsOf(const TBoard& fleet) { return CellsWith(fleet, CellShip); }

    // Pixels of the colour in a grab of the area as it is on screen.
    static int PixelsOf(QWidget* area, QRgb colour) { return CountColour(area->grab().toImage(), colour); }

    static int CountColour(const QImage& image, QRgb colour)
    {
        const QImage shot = image.convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }
};

// Against the computer, by keys alone: Ctrl+N and the dialog, Tab to the grid, twenty ship cells placed with the
// cursor and Space, "Готово" by Shift+Tab and Space, a miss that lets the computer play, then every ship of the
// computer sunk by Space, and the game-over dialog closed by Return. Each shot lands where the cursor stood.
TEST_F(KeyboardPlay, WholeGameAgainstTheComputer)
{
    window->ButtonnewGame1->setFocus(Qt::TabFocusReason);
    NewGameByKeys(false);
    TabTo(window->ImageU1);
    EXPECT_EQ(window->Keyboard().ActiveGrid(1), TGridSide::Left);
    for (const TGridCell& cell : KeyboardFleet) {
        CursorTo(cell);
        Press(Qt::Key_Enter);
    }
    EXPECT_EQ(CellsWith(Match.FleetBoard1, CellShip), [] {
        std::vector<TGridCell> sorted = KeyboardFleet;
        std::sort(sorted.begin(), sorted.end(),
                  [](TGridCell a, TGridCell b) { return std::tie(a.column, a.row) < std::tie(b.column, b.row); });
        return sorted;
    }());
    TabTo(window->ButtonGT1, true);
    Press(Qt::Key_Space);
    ASSERT_TRUE(Match.Fighting);

    TabTo(window->ImageU1);
    EXPECT_EQ(window->Keyboard().ActiveGrid(1), TGridSide::Right);
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ShootAt(water);
    EXPECT_EQ(Match.ShotBoard1.at(water.column, water.row), CellMiss);
    ASSERT_TRUE(Match.Player1Turn) << "the computer's turn is over when the handler returns";
    EXPECT_GE(ShotsOn(Match.ShotBoard2), 1);
    EXPECT_TRUE(window->ImageU1->hasFocus());

    TModalCloser closer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    for (const TGridCell& ship : ShipsOf(Match.FleetBoard2)) {
        ShootAt(ship);
        ASSERT_EQ(Match.ShotBoard1.at(ship.column, ship.row), CellHit);
    }
    ASSERT_EQ(closer.Seen().size(), 1U);
    EXPECT_EQ(closer.Seen()[0].resultText, QStringLiteral("ВЫ ПОБЕДИЛИ!"));
    EXPECT_TRUE(Match.Finished);
    EXPECT_EQ(windows->GameOverDialog().Label2->accessibleName(), QStringLiteral("ВЫ ПОБЕДИЛИ!"));
}

// Two players by keys alone: each fleet by "Авторасстановка" and "Готово" pressed with Space, shots by the cursor.
// Each miss hands the focus to the other tab's drawing area; each player keeps their own cursor; the match ends
// with player 2's win after player 1 has missed twice.
TEST_F(KeyboardPlay, WholeHotSeatGame)
{
    window->ButtonnewGame1->setFocus(Qt::TabFocusReason);
    NewGameByKeys(true);
    TabTo(window->ButtonAR1);
    Press(Qt::Key_Space);
    TabTo(window->ButtonGT1);
    Press(Qt::Key_Space);
    ASSERT_TRUE(Match.Ready1);
    ASSERT_EQ(window->PageControl1->currentIndex(), 1);
    TabTo(window->ButtonAR2);
    Press(Qt::Key_Space);
    TabTo(window->ButtonGT2);
    Press(Qt::Key_Space);
    ASSERT_TRUE(Match.Fighting);
    ASSERT_EQ(window->PageControl1->currentIndex(), 0);

    TabTo(window->ImageU1);
    const TGridCell miss1 = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    TNoticeRecorder notices(window->Keyboard());
    ShootAt(miss1);
    ASSERT_FALSE(Match.Player1Turn);
    EXPECT_EQ(notices.Seen().filter(QRegularExpression(QStringLiteral("^(МИМО|ХОДИТ)"))),
              (QStringList{QStringLiteral("МИМО"), QStringLiteral("ХОДИТ игрок Ты")}))
        << "the hand-over is told once";
    EXPECT_EQ(window->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(window->ImageU2->hasFocus()) << "the focus follows the turn to the other grid";
    EXPECT_EQ(window->Keyboard().CursorCell(2), (TGridCell{1, 1})) << "player 2's cursor starts at the top left";

    const TGridCell miss2 = FreeWater(Match.FleetBoard1, Match.ShotBoard2);
    ShootAt(miss2);
    ASSERT_TRUE(Match.Player1Turn);
    EXPECT_TRUE(window->ImageU1->hasFocus());
    EXPECT_EQ(window->Keyboard().CursorCell(1), miss1) << "player 1's cursor is where it was";

    // Player 1 misses once more, then player 2 sinks every ship of player 1.
    Press(Qt::Key_Right);
    const TGridCell second = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ShootAt(second);
    ASSERT_FALSE(Match.Player1Turn);
    ASSERT_TRUE(window->ImageU2->hasFocus());
    TModalCloser closer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    for (const TGridCell& ship : ShipsOf(Match.FleetBoard1))
        ShootAt(ship);
    ASSERT_EQ(closer.Seen().size(), 1U);
    EXPECT_EQ(closer.Seen()[0].resultText,
              QStringLiteral("Победил игрок \"\u2068") + Match.PlayerName2 + QStringLiteral("\u2069\""));
    EXPECT_TRUE(Match.Finished);
}

// The outline is drawn over the picture only while the area has the focus and a key was used since the last
// mouse press: a mouse-only game shows exactly the painted picture; the first key brings the outline next to the
// cell last clicked, a click takes it away again, and it is never painted into the picture itself.
TEST_F(KeyboardPlay, CursorOutlineOnlyAfterAKey)
{
    NewGameThroughDialog(false);
    EnsureActive();
    ClickCell(window->ImageU1, TGrid::Left, 3, 4);
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    ClickCell(window->ImageU1, TGrid::Right, 5, 5);
    ASSERT_TRUE(WaitUntil([this] { return Match.Player1Turn; }, 20000));
    ASSERT_TRUE(window->ImageU1->hasFocus()) << "a click gives the area the focus";
    EXPECT_FALSE(window->Keyboard().CursorShown(1));
    EXPECT_EQ(PixelsOf(window->ImageU1, CursorColour), 0) << "a mouse player never sees the cursor";
    EXPECT_EQ(window->ImageU1->grab().toImage().convertToFormat(QImage::Format_RGB32),
              window->ImageU1->Picture.convertToFormat(QImage::Format_RGB32));

    QTest::keyClick(window->ImageU1, Qt::Key_Right);
    EXPECT_TRUE(window->Keyboard().CursorShown(1));
    const QRect cell = window->Keyboard().CursorCellRect(1);
    const int c = Match.CellSize;
    EXPECT_EQ(cell.topLeft(), CellCentre(TGrid::Right, 6, 5) - QPoint(c / 2, c / 2)) << "from the cell last clicked";
    const QImage shown = window->ImageU1->grab().toImage();
    // A 2-pixel ring on the cell's edges, all round.
    for (const QPoint at : {cell.topLeft(), cell.topLeft() + QPoint(c / 2, -1), cell.topLeft() + QPoint(-1, c / 2),
                            cell.topLeft() + QPoint(c, c / 2), cell.topLeft() + QPoint(c / 2, c + 1)})
        EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, CursorColour & 0xFFFFFF) << at.x() << "," << at.y();
    EXPECT_EQ(PixelsOf(window->ImageU1, CursorColour), 4 * (c + 3) * 2 - 16);
    EXPECT_EQ(CountColour(window->ImageU1->Picture, CursorColour), 0) << "the picture itself is untouched";

    window->CheckBoxSound1->setFocus(); // focus elsewhere: no outline
    EXPECT_FALSE(window->Keyboard().CursorShown(1));
    window->ImageU1->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(window->Keyboard().CursorShown(1));
    QTest::mousePress(window->ImageU1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(window->Keyboard().CursorShown(1));
    EXPECT_EQ(PixelsOf(window->ImageU1, CursorColour), 0);
}

// The cursor stops at the edges; Home and End go to the first and last column, Page Up and Page Down to the
// first and last row.
TEST_F(KeyboardPlay, CursorKeys)
{
    window->ImageU1->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        TGridCell after;
    } steps[] = {
        {Qt::Key_Left, {1, 1}},  {Qt::Key_Up, {1, 1}},     {Qt::Key_Right, {2, 1}},      {Qt::Key_Down, {2, 2}},
        {Qt::Key_End, {10, 2}},  {Qt::Key_Right, {10, 2}}, {Qt::Key_PageDown, {10, 10}}, {Qt::Key_Down, {10, 10}},
        {Qt::Key_Home, {1, 10}}, {Qt::Key_PageUp, {1, 1}},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(window->Keyboard().CursorCell(1), step.after) << QKeySequence(step.key).toString().toStdString();
    }
}

// Space pressed on the grid while the window pauses after the player's miss and during the computer's turn fires
// nothing then or later, though the cursor stands on a ship; a cursor key pressed meanwhile still moves it. After
// the turn, Space fires at once.
TEST_F(KeyboardPlay, ActivationKeysDuringPausesAreDropped)
{
    StartBattleWithTheGridFocused();
    ASSERT_TRUE(Match.Fighting);
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    std::vector<TGridCell> ships = ShipsOf(Match.FleetBoard2);
    // A ship cell right of a cell the cursor can reach first, so one Right press during the pause lands on it.
    TGridCell target{0, 0};
    for (const TGridCell& ship : ships)
        if (ship.column > 1 && !(TGridCell{ship.column - 1, ship.row} == water)) {
            target = ship;
            break;
        }
    ASSERT_NE(target.column, 0);

    int postedInPause = 0;
    QTimer::singleShot(300, window, [&] {
        if (Match.Fighting && !Match.Player1Turn)
            ++postedInPause;
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_PageUp})
            QCoreApplication::postEvent(window->ImageU1, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        for (int k = 1; k < target.column - 1; ++k)
            QCoreApplication::postEvent(window->ImageU1,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        for (int k = 1; k < target.row; ++k)
            QCoreApplication::postEvent(window->ImageU1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(window->ImageU1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QCoreApplication::postEvent(window->ImageU1, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, " "));
    });
    ShootAt(water);
    EXPECT_EQ(postedInPause, 1);
    QTest::qWait(50);
    EXPECT_EQ(window->Keyboard().CursorCell(1), target) << "cursor keys are kept";
    EXPECT_EQ(Match.ShotBoard1.at(target.column, target.row), CellEmpty);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), 1);
    ASSERT_TRUE(Match.Player1Turn);

    Press(Qt::Key_Space);
    EXPECT_EQ(Match.ShotBoard1.at(target.column, target.row), CellHit);
}

// Ctrl+N acts as "Новая игра" only while that button is on show; Ctrl+Q closes the window as its close button
// does, saving the options.
TEST_F(KeyboardPlay, Shortcuts)
{
    window->ButtonnewGame1->setFocus();
    NewGameByKeys(false);
    {
        TModalCloser closer;
        Press(Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(50);
        EXPECT_TRUE(closer.Seen().empty()) << "no new game while one is being set up";
    }
    QTest::mouseClick(window->CheckBoxSound1, Qt::LeftButton);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(ReadFile(QStringLiteral("Vorlund.ini")).contains("CheckBoxSound1_Checked=FALSE"));
}

// The accessible tree of each drawing area: two tables named by their titles, 10 x 10 cells with the letters
// and numbers as headers, and cell names that tell what the owner may know — before and after shots, and never
// an unhit ship the owner may not see.
TEST_F(KeyboardPlay, AccessibleTree)
{
    NewGameThroughDialog(true, QStringLiteral("Аня"), QStringLiteral("Боря"));
    for (TBoardImage* area : {window->ImageU1, window->ImageU2}) {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(area);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->childCount(), 4);
        const QString titles[] = {QStringLiteral("МОЙ ФЛОТ"), QStringLiteral("ФЛОТ ПРОТИВНИКА")};
        for (int index = 0; index < 2; ++index) {
            QAccessibleInterface* grid = root->child(index);
            EXPECT_EQ(grid->role(), QAccessible::Section)
                << "a table would be read a whole row at a time, a group named at each landing after a hand-over";
            EXPECT_EQ(grid->text(QAccessible::Name), titles[index]);
            EXPECT_EQ(grid->text(QAccessible::Description),
                      area == window->ImageU1 ? QStringLiteral("Аня") : QStringLiteral("Боря"));
            EXPECT_EQ(grid->parent(), root);
            EXPECT_EQ(root->indexOfChild(grid), index);
            ASSERT_EQ(grid->childCount(), 100);
            QAccessibleInterface* cell = grid->child(21); // row 3, column Б
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Б3 вода"));
            EXPECT_EQ(grid->indexOfChild(cell), 21);
            EXPECT_EQ(cell->parent(), grid);
            EXPECT_TRUE(grid->rect().contains(cell->rect()));
            EXPECT_EQ(grid->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
        EXPECT_EQ(root->child(2)->role(), QAccessible::StatusBar);
        // Every text drawn into the area reaches the reader: the rules column too.
        const QString rules = root->child(3)->text(QAccessible::Name);
        EXPECT_TRUE(rules.startsWith(QStringLiteral("Разместите на поле ваши 10 кораблей: 1 x 4-х палубный")));
        EXPECT_TRUE(rules.endsWith(QStringLiteral("только по вертикали или горизонтали. Корабль должен быть прямой, "
                                                  "толщиной в одну клетку.")));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->LabelMsg1)->text(QAccessible::Name),
              window->LabelMsg1->text())
        << "the message label is read by its text";

    const auto names = [](TBoardImage* area, int grid) {
        QStringList all;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(area)->child(grid);
        for (int i = 0; i < 100; ++i)
            all << table->child(i)->text(QAccessible::Name);
        return all;
    };
    const auto shipsNamed = [&](TBoardImage* area, int grid) {
        return names(area, grid).filter(QStringLiteral(" корабль")).size();
    };

    ClickCell(window->ImageU1, TGrid::Left, 2, 3);
    EXPECT_EQ(names(window->ImageU1, 0)[21], QStringLiteral("Б3 корабль"));
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    EXPECT_EQ(shipsNamed(window->ImageU1, 0), 0) << "a confirmed fleet is hidden while the other player places";
    EXPECT_EQ(shipsNamed(window->ImageU2, 1), 0);
    QTest::mouseClick(window->ButtonAR2, Qt::LeftButton);
    EXPECT_EQ(shipsNamed(window->ImageU2, 0), 20);
    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    for (TBoardImage* area : {window->ImageU1, window->ImageU2})
        for (int grid : {0, 1})
            EXPECT_EQ(shipsNamed(area, grid), 0) << "no unhit ship is told during a two-player battle";

    // A hit, a sinking and a miss, as each owner's grids tell them.
    const TGridCell single = SingleCellShip(Match.FleetBoard2);
    ClickCell(window->ImageU1, TGrid::Right, single.column, single.row);
    const QString at = CellCoordinate(single.column, single.row);
    EXPECT_EQ(names(window->ImageU1, 1)[(single.row - 1) * 10 + single.column - 1], at + QStringLiteral(" потоплен"));
    EXPECT_EQ(names(window->ImageU2, 0)[(single.row - 1) * 10 + single.column - 1], at + QStringLiteral(" потоплен"));
    EXPECT_GE(names(window->ImageU1, 1).filter(QStringLiteral(" отмечено")).size(), 3);
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ClickCell(window->ImageU1, TGrid::Right, water.column, water.row);
    EXPECT_EQ(names(window->ImageU1, 1)[(water.row - 1) * 10 + water.column - 1],
              CellCoordinate(water.column, water.row) + QStringLiteral(" мимо"));

    // Player 2 hits a ship of several cells, then sinks the whole fleet; at the end each right grid reveals the
    // ships the owner never hit.
    ASSERT_FALSE(Match.Player1Turn);
    TGridCell part{0, 0};
    // A random fleet may lay every ship of several cells in columns, or every one in rows.
    for (const TGridCell& ship : CellsWith(Match.FleetBoard1, CellShip))
        if ((IsOnBoard(ship.column + 1, ship.row) && Match.FleetBoard1.at(ship.column + 1, ship.row) == CellShip)
            || (IsOnBoard(ship.column, ship.row + 1) && Match.FleetBoard1.at(ship.column, ship.row + 1) == CellShip)) {
            part = ship;
            break;
        }
    ASSERT_NE(part.column, 0);
    ClickCell(window->ImageU2, TGrid::Right, part.column, part.row);
    const int partIndex = (part.row - 1) * 10 + part.column - 1;
    const QString partName = CellCoordinate(part.column, part.row) + QStringLiteral(" попадание");
    EXPECT_EQ(names(window->ImageU2, 1)[partIndex], partName);
    EXPECT_EQ(names(window->ImageU1, 0)[partIndex], partName);
    TModalCloser closer;
    for (const TGridCell& ship : CellsWith(Match.FleetBoard1, CellShip))
        ClickCell(window->ImageU2, TGrid::Right, ship.column, ship.row);
    ASSERT_TRUE(Match.Finished);
    EXPECT_EQ(shipsNamed(window->ImageU1, 1), 19) << "the winner's unhit ships revealed to the loser";
    EXPECT_EQ(shipsNamed(window->ImageU2, 0), 19);
    EXPECT_EQ(shipsNamed(window->ImageU2, 1), 0) << "the loser has no ship left";
}

// What a screen reader finds while a player plays by keys: the cursor's cell is the focused child of the area and
// of the active grid, it follows the cursor keys, and the latest notice lies in the area's status line (the events
// themselves are checked on a real AT-SPI bus by the desktop test).
TEST_F(KeyboardPlay, FocusedCellAndItsNotice)
{
    StartBattleWithTheGridFocused();
    ASSERT_TRUE(Match.Fighting);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window->ImageU1);
    ASSERT_NE(root->focusChild(), nullptr);
    EXPECT_EQ(root->focusChild()->text(QAccessible::Name), QStringLiteral("А1 вода"));
    EXPECT_TRUE(root->focusChild()->state().focused);
    EXPECT_EQ(root->child(1)->focusChild(), root->focusChild()) << "the cursor stands on the right grid";
    EXPECT_EQ(root->child(0)->focusChild(), nullptr);
    // The computer's tab is hidden during the match: its grids tell coordinates only.
    QAccessibleInterface* computers = QAccessible::queryAccessibleInterface(window->ImageU2)->child(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(computers->child(i)->text(QAccessible::Name), CellCoordinate(i % 10 + 1, i / 10 + 1));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
        Press(key);
    EXPECT_EQ(root->focusChild()->text(QAccessible::Name), QStringLiteral("Б3 вода"));

    // The computer's record is full but for one water cell, so its turn is one miss.
    const TGridCell free = FreeWater(Match.FleetBoard1, Match.ShotBoard2);
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row) {
            if (TGridCell{column, row} == free)
                continue;
            TCell& own = Match.FleetBoard1.at(column, row);
            own = own == CellShip ? CellHit : CellMiss;
            Match.ShotBoard2.at(column, row) = own;
        }
    Computer.ShipsLeft = {0, 0, 0, 0, 0};
    Computer.ShipsLeft[1] = 1;
    Computer.AiMode = AiSearch;
    window->DrawBoards();

    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ShootAt(water);
    ASSERT_TRUE(Match.Player1Turn);
    EXPECT_EQ(Match.ShotBoard2.at(free.column, free.row), CellMiss);
    EXPECT_EQ(root->focusChild()->text(QAccessible::Name),
              CellCoordinate(water.column, water.row) + QStringLiteral(" мимо"));
    QAccessibleInterface* status = root->child(2);
    ASSERT_EQ(status->childCount(), 1);
    EXPECT_EQ(status->child(0)->role(), QAccessible::Notification);
    EXPECT_EQ(status->child(0)->text(QAccessible::Name), QStringLiteral("ХОДИТ игрок Игрок"));
    EXPECT_EQ(status->child(0)->parent(), status);
}

// Why a fleet is refused, told to the reader while the screen shows "ОШИБКА" alone: the sizes short or over,
// the ships that touch or bend and those too long, each by its first cell; nothing for a valid fleet.
TEST(FleetReport, RefusalReasons)
{
    const auto board = [](std::initializer_list<TGridCell> cells) {
        TBoard fleet{};
        for (const TGridCell& cell : cells)
            fleet.at(cell.column, cell.row) = CellShip;
        return fleet;
    };
    std::vector<TGridCell> valid = KeyboardFleet;
    TBoard full{};
    for (const TGridCell& cell : valid)
        full.at(cell.column, cell.row) = CellShip;
    TBoard touching = full;
    touching.at(5, 2) = CellShip; // a corner of the four-cell ship and a side of a three-cell ship
    TBoard missingOne = full;
    missingOne.at(7, 7) = CellEmpty;
    const struct {
        TBoard fleet;
        QString reason;
    } cases[] = {
        {full, QString()},
        {TBoard{}, QStringLiteral("нет ни одного корабля")},
        {missingOne, QStringLiteral("однопалубных 3 из 4")},
        {touching, QStringLiteral("четырёхпалубных 0 из 1, трёхпалубных 1 из 2. касаются у А1")},
        {board({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}),
         QStringLiteral("четырёхпалубных 0 из 1, трёхпалубных 0 из 2, двухпалубных 0 из 3, однопалубных 0 из 4. "
                        "длиннее четырёх у А1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FleetRefusalReason(FleetFaultsOf(c.fleet)).toStdString(), c.reason.toStdString());
}

// The summary of both fleets: the cells placed while placing; in the battle the own ships with a cell unhit, by
// size, and the opponent's ships hit in every cell.
TEST(FleetReport, Summary)
{
    TMatchState state;
    state.Placing = true;
    state.FleetBoard1.at(2, 2) = CellShip;
    state.FleetBoard1.at(2, 3) = CellShip;
    EXPECT_EQ(FleetSummary(FleetCensusOf(state, 1)).toStdString(), "Расставлено клеток 2 из 20");
    state.Placing = false;
    state.Fighting = true;
    for (TBoard* fleet : {&state.FleetBoard1, &state.FleetBoard2}) {
        ClearBoard(*fleet);
        for (const TGridCell& cell : KeyboardFleet)
            fleet->at(cell.column, cell.row) = CellShip;
    }
    state.FleetBoard1.at(1, 1) = CellHit; // the four-cell ship hit, still afloat
    state.FleetBoard1.at(1, 7) = CellHit; // a one-cell ship sunk
    state.FleetBoard2.at(3, 7) = CellHit;
    EXPECT_EQ(FleetSummary(FleetCensusOf(state, 1)).toStdString(),
              "Ваши на плаву, четырёхпалубных 1, трёхпалубных 2, двухпалубных 3, однопалубных 3. "
              "Потоплено у противника, однопалубных 1");
    EXPECT_EQ(FleetSummary(FleetCensusOf(state, 2)).toStdString(),
              "Ваши на плаву, четырёхпалубных 1, трёхпалубных 2, двухпалубных 3, однопалубных 3. "
              "Потоплено у противника, однопалубных 1");
}

// Each event reaches the reader once and short: the player's miss alone, one notice per shot of the computer with
// its cell and outcome (never the message label restating it), the hand-back once, nothing read out as
// punctuation; F2 repeats the last message, F3 sums up both fleets, F1 tells the cursor's cell with its column and
// row and whose turn it is.
TEST_F(KeyboardPlay, EachEventToldOnce)
{
    StartBattleWithTheGridFocused();
    ASSERT_TRUE(Match.Fighting);
    TNoticeRecorder notices(window->Keyboard());
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ShootAt(water);
    ASSERT_TRUE(Match.Player1Turn);
    QStringList told = notices.Seen().filter(QRegularExpression(QStringLiteral("^(?!край$)")));
    ASSERT_GE(told.size(), 3) << notices.Seen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.first(), QStringLiteral("МИМО")) << "the computer's shots that follow tell whose turn it is";
    EXPECT_EQ(told.last(), QStringLiteral("ХОДИТ игрок Игрок")) << "no quotes, which a synthesiser reads out";
    const QStringList shots = told.mid(1, told.size() - 2);
    EXPECT_EQ(shots.size(), ShotsOn(Match.ShotBoard2)) << told.join(QLatin1Char('|')).toStdString();
    for (const QString& shot : shots)
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[АБВГДЕЖЗИК]\\d+ (мимо|попадание|потоплен)$")).match(shot).hasMatch())
            << shot.toStdString();
    EXPECT_TRUE(shots.last().endsWith(QStringLiteral(" мимо")));
    for (const QString& shot : shots)
        EXPECT_LE(shot.size(), 13);

    notices.Seen().clear();
    const QString turnEnd = QStringLiteral("ХОДИТ игрок Игрок");
    const struct {
        Qt::Key key;
        QString told;
    } keys[] = {
        {Qt::Key_F2, turnEnd},
        {Qt::Key_F3, QStringLiteral("Ваши на плаву, ")},
        {Qt::Key_F1, QStringLiteral("ФЛОТ ПРОТИВНИКА, столбец ") + ColumnLetter(water.column)
                         + QStringLiteral(", строка ") + QString::number(water.row)
                         + QStringLiteral(", мимо. Ваш ход")},
    };
    for (const auto& k : keys) {
        Press(k.key);
        ASSERT_FALSE(notices.Seen().isEmpty());
        EXPECT_TRUE(notices.Seen().last().startsWith(k.told)) << notices.Seen().last().toStdString();
    }
    EXPECT_EQ(window->Keyboard().LastMessage(), turnEnd) << "the keys' answers are not messages to repeat";
}

// The keys that play are told when a player first comes to a drawing area other than by a click and then pauses:
// once neither a key nor a notice of the game has come for KeysLineAfterIdle, since a key makes the reader drop
// what it says. A key soon after the line may have cut it: it is told again at the next pause. A click tells
// nothing, and nothing on screen changes (the placing hint keeps its text). F1 pressed twice within a second tells
// the line on request, and then it is not told by itself any more; pressed a second apart, F1 tells where the
// cursor is each time.
TEST_F(KeyboardPlay, KeysToldWhenThePlayerPauses)
{
    const QString keysLine = KeysLine;
    const QString hint = window->LabelNP1->text();
    TNoticeRecorder notices(window->Keyboard(), TNoticeRecorder::TKeysLineTold::Kept);
    const auto told = [&] { return notices.Seen().count(keysLine); };
    const int pause = static_cast<int>(KeysLineAfterIdle.count());
    const auto focusAway = [this] {
        window->CheckBoxSound1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    focusAway();
    QTest::mouseClick(window->ImageU1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::qWait(pause + 300);
    EXPECT_EQ(told(), 0) << "a click on the area tells no keys";
    for (int times = 0; times < 3; ++times) {
        focusAway();
        window->ImageU1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QTest::qWait(pause / 2);
    Press(Qt::Key_Right); // a key before the pause is over: the line waits for the next pause
    QTest::qWait(pause / 2 + 300);
    EXPECT_EQ(told(), 0);
    QTest::qWait(pause / 2);
    EXPECT_EQ(told(), 1) << notices.Seen().join(QLatin1Char('|')).toStdString();

    Press(Qt::Key_Down); // while the line may still be said
    QTest::qWait(pause + 300);
    EXPECT_EQ(told(), 2) << "told again after a key that may have cut it short";

    Press(Qt::Key_F1);
    QTest::qWait(1100);
    Press(Qt::Key_F1);
    EXPECT_EQ(notices.Seen().mid(notices.Seen().size() - 2),
              QStringList(2, QStringLiteral("Игра не начата. Чтобы начать, нажмите Ctrl+N или кнопку Новая игра. F1 "
                                            "дважды называет клавиши.")))
        << "a second apart, F1 tells where the cursor is each time";
    Press(Qt::Key_F1);
    EXPECT_EQ(notices.Seen().last(), keysLine) << "twice within a second, the keys";
    EXPECT_EQ(told(), 3);
    Press(Qt::Key_Down);
    QTest::qWait(pause + 300);
    EXPECT_EQ(told(), 3) << "asked for, the line is not told by itself any more";
    EXPECT_LE(keysLine.size(), 100);
    EXPECT_EQ(window->LabelNP1->text(), hint);
    EXPECT_TRUE(hint.contains(QStringLiteral("кликая мышью")));
}

// F4 reads the cursor's row of the grid it is on, as the player may know it; pressed again within a second, its
// column, and so on in turn; before any game, how to start one, as F1.
TEST_F(KeyboardPlay, F4ReadsTheRowThenTheColumn)
{
    window->ImageU1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    TNoticeRecorder notices(window->Keyboard());
    Press(Qt::Key_F4);
    EXPECT_TRUE(notices.Seen().last().startsWith(QStringLiteral("Игра не начата.")));

    StartBattleWithTheGridFocused();
    ASSERT_TRUE(Match.Fighting);
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    ShootAt(water);
    ASSERT_TRUE(Match.Player1Turn);
    const QString row = LineSummary(Match, 1, TGridSide::Right, water, TGridLine::Row);
    const QString column = LineSummary(Match, 1, TGridSide::Right, water, TGridLine::Column);
    EXPECT_TRUE(row.startsWith(QStringLiteral("Строка ") + QString::number(water.row) + QStringLiteral(". ")));
    EXPECT_TRUE(row.contains(ColumnLetter(water.column) + QStringLiteral(" мимо"))) << row.toStdString();
    EXPECT_TRUE(column.startsWith(QStringLiteral("Столбец ") + ColumnLetter(water.column) + QStringLiteral(". ")));
    QTest::qWait(1100);
    notices.Seen().clear();
    Press(Qt::Key_F4);
    Press(Qt::Key_F4);
    Press(Qt::Key_F4);
    QTest::qWait(1100);
    Press(Qt::Key_F4);
    EXPECT_EQ(notices.Seen(), (QStringList{row, column, row, row}));
}

// F2 repeats the message a sighted player sees now: nothing before any game, while F1 says how to start one; a
// refused fleet with its reason while "ОШИБКА" is on show, "ОШИБКА" alone once a random fleet has replaced the
// refused one, nothing once a click or a key has hidden it; the result after a match, until a new one begins.
TEST_F(KeyboardPlay, RepeatsWhatIsOnShowAndTheResultAfterAMatch)
{
    window->ImageU1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    TNoticeRecorder notices(window->Keyboard());
    const auto told = [&](Qt::Key key) {
        Press(key);
        return notices.Seen().isEmpty() ? QString() : notices.Seen().last();
    };
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("Сообщений нет"));
    EXPECT_EQ(told(Qt::Key_F1), QStringLiteral("Игра не начата. Чтобы начать, нажмите Ctrl+N или кнопку Новая игра. "
                                               "F1 дважды называет клавиши."));

    NewGameThroughDialog(false);
    EnsureActive();
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("ОШИБКА, нет ни одного корабля"));
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    ASSERT_TRUE(window->LabelMsg1->isVisible());
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("ОШИБКА")) << "the reason no longer holds for the random fleet";
    window->ImageU1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    Press(Qt::Key_Space);
    ASSERT_FALSE(window->LabelMsg1->isVisible());
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("Сообщений нет"));

    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("ВАШ ХОД"));
    {
        TModalCloser closer;
        for (const TGridCell& ship : ShipsOf(Match.FleetBoard2))
            ClickCell(window->ImageU1, TGrid::Right, ship.column, ship.row);
        ASSERT_EQ(closer.Seen().size(), 1U);
    }
    ASSERT_TRUE(Match.Finished);
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("ВЫ ПОБЕДИЛИ!"));
    EXPECT_EQ(window->Keyboard().LastMessage(), QStringLiteral("ВЫ ПОБЕДИЛИ!"));
    EXPECT_TRUE(notices.Seen().filter(QStringLiteral("ВЫ ПОБЕДИЛИ")).size() == 1)
        << "the game-over dialog speaks the result; only F2 gives it to the reader";

    NewGameThroughDialog(false);
    EnsureActive();
    EXPECT_EQ(told(Qt::Key_F2), QStringLiteral("Сообщений нет")) << "nothing of the last match";
}

// Both placers of a two-player match are announced, the first as the match begins, each on its own tab.
TEST_F(KeyboardPlay, BothPlacersAnnounced)
{
    window->ButtonnewGame1->setFocus(Qt::TabFocusReason);
    TNoticeRecorder notices(window->Keyboard());
    NewGameByKeys(true);
    EnsureActive();
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    EXPECT_EQ(
        notices.Seen().filter(QStringLiteral("Расставляет корабли")),
        (QStringList{QStringLiteral("Расставляет корабли игрок Я"), QStringLiteral("Расставляет корабли игрок Ты")}));
    EXPECT_EQ(window->Keyboard().LastMessage(), QStringLiteral("Расставляет корабли игрок Ты"));
}

// Each text the reader is given is logged in the category vorlund.access when QT_LOGGING_RULES (or the same rules
// set in the program) turn it on, and nothing is logged by default.
TEST_F(KeyboardPlay, NoticesLoggedOnlyWhenTheCategoryIsOn)
{
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            // The keys line may come by its timer at any step (TNoticeRecorder).
            if (context.category != nullptr && QLatin1String(context.category) == QLatin1String("vorlund.access")
                && !message.endsWith(KeysLine.String()))
                logged << message;
        });
    window->ImageU1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Press(Qt::Key_F2);
    EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('|')).toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("vorlund.*=true"));
    Press(Qt::Key_F2);
    QLoggingCategory::setFilterRules(QString());
    Press(Qt::Key_F2);
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{QStringLiteral("notice: Сообщений нет")});
}

// On the way from a dialog back to a cell a reader meets no nameless pane: the stack of the tab pages is a plain
// pane, not a layered one. In the new-game dialog the mode's group is named once, by its box: the choices in it are
// not labelled by the box as well, and the layer that holds them bears no name.
TEST_F(KeyboardPlay, NoNamelessPaneAndTheModeNamedOnce)
{
    QStackedWidget* pages = window->PageControl1->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pages)->role(), QAccessible::Pane);

    TForm2& dialog = windows->NewGameDialog();
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(dialog.GroupBox1);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral(" Режим игры "));
    for (QRadioButton* choice : {dialog.RadioButton1, dialog.RadioButton2}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(choice);
        EXPECT_TRUE(button->relations(QAccessible::Label).isEmpty()) << choice->text().toStdString();
        QAccessibleInterface* layer = button->parent();
        EXPECT_EQ(layer->parent()->object(), dialog.GroupBox1);
        EXPECT_EQ(layer->text(QAccessible::Name), QString());
    }
}

// A cell is reached by its letter and row number, by the keys' places on the keyboard, so the same keys serve in
// the Russian and the Latin layout ("б" and "," are one key); a move that stops at the edge says so.
TEST_F(KeyboardPlay, JumpToACellAndTheEdge)
{
    window->ImageU1->setFocus(Qt::TabFocusReason);
    // X11 key codes of the keys bearing Б, К, Ж, 1, 3 and 0.
    const auto key = [this](quint32 code, const QString& latin) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, code, 0, 0, latin);
        QCoreApplication::sendEvent(window->ImageU1, &press);
    };
    key(59, QStringLiteral(","));
    key(12, QStringLiteral("3"));
    EXPECT_EQ(window->Keyboard().CursorCell(1), (TGridCell{2, 3})) << ", 3 in the Latin layout is Б3";
    key(27, QStringLiteral("r"));
    key(10, QStringLiteral("1"));
    key(19, QStringLiteral("0"));
    EXPECT_EQ(window->Keyboard().CursorCell(1), (TGridCell{10, 10}));
    const struct {
        const char* typed;
        TGridCell at;
    } typed[] = {{"б3", {2, 3}}, {"К10", {10, 10}}, {"е5", {6, 5}}, {"ж1", {7, 1}}, {"а9", {1, 9}}};
    for (const auto& jump : typed) {
        TypeText(window->ImageU1, QString::fromUtf8(jump.typed));
        EXPECT_EQ(window->Keyboard().CursorCell(1), jump.at) << jump.typed;
    }
    QCoreApplication::processEvents(); // the keys line of the area's first focus
    TNoticeRecorder notices(window->Keyboard());
    Press(Qt::Key_Left);
    EXPECT_EQ(notices.Seen(), QStringList{QStringLiteral("край")});
}

// Placing by keys speaks what changed: the cell's new state, the fleet placed by "Авторасстановка", a refused
// fleet's reason at each "Готово" while the label shows "ОШИБКА" alone. With two players the hand-over to the
// second placer is told; after each step the focus is on the drawing area the player acts on, and the battle's
// cursor starts at А1 of the enemy grid.
TEST_F(KeyboardPlay, PlacingSpeaksAndFocusFollows)
{
    window->ButtonnewGame1->setFocus(Qt::TabFocusReason);
    NewGameByKeys(true);
    EnsureActive();
    EXPECT_TRUE(window->ImageU1->hasFocus()) << "after the new-game dialog";
    TNoticeRecorder notices(window->Keyboard());
    TypeText(window->ImageU1, QStringLiteral("в4"));
    Press(Qt::Key_Space);
    EXPECT_EQ(notices.Seen().last(), QStringLiteral("В4 корабль"));
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
        EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ОШИБКА"));
        EXPECT_EQ(notices.Seen().last(),
                  QStringLiteral("ОШИБКА, четырёхпалубных 0 из 1, трёхпалубных 0 из 2, двухпалубных 0 из 3, "
                                 "однопалубных 1 из 4"));
    }
    EXPECT_EQ(notices.Seen().filter(QStringLiteral("ОШИБКА")).size(), 2);
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    EXPECT_EQ(notices.Seen().last(), QStringLiteral("Флот расставлен"));
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    EXPECT_EQ(notices.Seen().last(), QStringLiteral("Расставляет корабли игрок Ты"));
    EXPECT_TRUE(window->ImageU2->hasFocus()) << "after «Готово», on the second placer's grid";
    QTest::mouseClick(window->ButtonAR2, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_TRUE(window->ImageU1->hasFocus()) << "after the last «Готово»";
    EXPECT_EQ(window->Keyboard().CursorCell(1), (TGridCell{1, 1}));
    EXPECT_EQ(window->Keyboard().ActiveGrid(1), TGridSide::Right);
}

// A press that does not fire says why, as a notice (the cell has the reader's focus already, and a focus given
// again is passed over in silence): the first Space of a battle, which the game began with the focus on А1, tells
// the cell and that the next press fires; the next press fires there; a press at a cell shot at already tells so
// and fires nothing.
TEST_F(KeyboardPlay, PressesThatDoNotFireSayWhy)
{
    NewGameThroughDialog(false);
    EnsureActive();
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::keyClick(window->ButtonGT1, Qt::Key_Space);
    ASSERT_TRUE(Match.Fighting);
    ASSERT_TRUE(window->ImageU1->hasFocus());
    QCoreApplication::processEvents();
    TNoticeRecorder notices(window->Keyboard());
    Press(Qt::Key_Space);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), 0);
    ASSERT_FALSE(notices.Seen().isEmpty());
    EXPECT_EQ(notices.Seen().last(), QStringLiteral("А1 вода. Ещё раз стреляет"));

    Press(Qt::Key_Space);
    ASSERT_NE(Match.ShotBoard1.at(1, 1), CellEmpty) << "the second press fires at А1";
    ASSERT_TRUE(Match.Player1Turn);
    const int shots = ShotsOn(Match.ShotBoard1);
    notices.Seen().clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), shots);
    EXPECT_EQ(notices.Seen(),
              QStringList{CellAccessibleName(Match, 1, TGridSide::Right, 1, 1) + QStringLiteral(". Уже стреляли")});
}

// After a hand-over the reader lands on the next player's cell, named once, and never on the grid: Orca speaks the
// cell for the focus it is given unless the cell has the same name and place as the one it had (the two areas lie
// on one place of the screen), and then the game tells the cell itself. Both players miss at А1.
TEST_F(KeyboardPlay, HandOverLandsOnTheCellUnderAnyName)
{
    NewGameThroughDialog(true, QStringLiteral("Я"), QStringLiteral("Ты"));
    EnsureActive();
    TBoard fleet{};
    for (const TGridCell& cell : KeyboardFleet)
        fleet.at(cell.column, cell.row + 2) = CellShip; // rows 3 to 9: А1 is water
    Match.FleetBoard1 = fleet;
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    Match.FleetBoard2 = fleet;
    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    QCoreApplication::processEvents();

    TNoticeRecorder notices(window->Keyboard());
    const auto missAtA1 = [this] {
        Press(Qt::Key_Space); // the first press of the turn: the cell and what the next press does
        Press(Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    missAtA1();
    ASSERT_FALSE(Match.Player1Turn);
    ASSERT_TRUE(window->ImageU2->hasFocus());
    EXPECT_EQ(notices.Seen().filter(QRegularExpression(QStringLiteral("^(МИМО|ХОДИТ|А1)"))),
              (QStringList{QStringLiteral("А1 вода. Ещё раз стреляет"), QStringLiteral("МИМО"),
                           QStringLiteral("ХОДИТ игрок Ты")}))
        << "«А1 вода» after «А1 мимо»: the reader speaks the cell for its focus";
    notices.Seen().clear();
    missAtA1();
    ASSERT_TRUE(Match.Player1Turn);
    ASSERT_TRUE(window->ImageU1->hasFocus());
    EXPECT_EQ(notices.Seen(), (QStringList{QStringLiteral("А1 вода. Ещё раз стреляет"), QStringLiteral("МИМО"),
                                           QStringLiteral("ХОДИТ игрок Я"), QStringLiteral("А1 мимо")}))
        << "«А1 мимо» after «А1 мимо» on the other tab: the game tells the cell";
}

// Space or Enter after a click acts on no cell the player cannot see: it shows the cursor on the cell last
// clicked and does nothing else; the next press acts there.
TEST_F(KeyboardPlay, ActivationKeyAfterAClickOnlyShowsTheCursor)
{
    NewGameThroughDialog(false);
    EnsureActive();
    ClickCell(window->ImageU1, TGrid::Left, 5, 5);
    ASSERT_EQ(Match.FleetBoard1.at(5, 5), CellShip);
    ASSERT_TRUE(window->ImageU1->hasFocus());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(window->ImageU1, key);
        EXPECT_EQ(CountCells(Match.FleetBoard1, CellShip), 1) << "no cell changed";
        EXPECT_TRUE(window->Keyboard().CursorShown(1));
        EXPECT_EQ(window->Keyboard().CursorCell(1), (TGridCell{5, 5}));
        ClickCell(window->ImageU1, TGrid::Left, 5, 5); // the mouse toggles back and hides the cursor
        ClickCell(window->ImageU1, TGrid::Left, 5, 5);
    }
    QTest::keyClick(window->ImageU1, Qt::Key_Space);
    QTest::keyClick(window->ImageU1, Qt::Key_Space);
    EXPECT_EQ(Match.FleetBoard1.at(5, 5), CellEmpty) << "the second press acts on the shown cell";
    EXPECT_EQ(Match.FleetBoard1.at(1, 1), CellEmpty);
}

} // namespace
} // namespace vorlund
