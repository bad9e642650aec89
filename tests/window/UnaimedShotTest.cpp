// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// No shot that nobody aimed: thousands of random inputs that are not a shot (the wheel and clicks on the tab bar
// and the drawing areas away from an open enemy cell, Tab and Ctrl+Tab, letters, digits, function keys, Ctrl+N
// with its dialog cancelled, Escape, Space or Return while the cursor is hidden, the window losing and regaining
// the keyboard) in a battle against the computer and one of two players; not one of them may fire a shot.
// The inputs come through Qt's window-system interface, as the platform gives them. A fixed sequence unless
// VORLUND_RANDOM_SEED gives another; a failure names the seed and the step. And the two ways a Space nobody aimed
// reached a drawing area: handed on after the battle had put the focus there, and handed on after a pause.
#include "WindowTesting.h"

#include "ui/access/KeyboardPlay.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <random>
#include <string>
#include <utility>

namespace vorlund::window_testing {
namespace {

using Delivery = QWindowSystemInterface::SynchronousDelivery;

constexpr int StepsPerMode = 2500;

class UnaimedShot : public WindowTest {
protected:
    UnaimedShot()
    {
        seed = qEnvironmentVariableIsSet("VORLUND_RANDOM_SEED")
                   ? static_cast<unsigned>(qEnvironmentVariableIntValue("VORLUND_RANDOM_SEED"))
                   : 20261217U;
        random.seed(seed);
        Open();
    }

    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    bool Chance(int percent) { return Random(100) < percent; }

    // Every shot either player has fired; the computer's are on another board.
    int PlayersShots() const { return ShotsOn(Match.ShotBoard1) + (Match.VsComputer ? 0 : ShotsOn(Match.ShotBoard2)); }

    TBoardImage* FrontArea() const
    {
        return window->PageControl1->currentIndex() == 1 ? window->ImageU2 : window->ImageU1;
    }

    // Whether a press at this point of a drawing area would be a shot: the enemy grid of the player whose turn it
    // is, on a cell not yet shot at, or near enough to one that a rounding could make it so.
    bool WouldShoot(TBoardImage* area, QPoint at) const
    {
        const int player = area == window->ImageU1 ? 1 : 2;
        if (!Match.Fighting || Match.Player1Turn != (player == 1) || (player == 2 && Match.VsComputer))
            return false;
        const TBoard& record = player == 1 ? Match.ShotBoard1 : Match.ShotBoard2;
        const int c = Match.CellSize;
        for (int column = 1; column <= BoardSize; ++column)
            for (int row = 1; row <= BoardSize; ++row) {
                const QPoint centre = CellCentre(TGrid::Right, column, row);
                const QRect cell(centre - QPoint(c / 2 + 3, c / 2 + 3), QSize(c + 6, c + 6));
                if (record.at(column, row) == CellEmpty && cell.contains(at))
                    return true;
            }
        return false;
    }

    QPoint InWindow(QWidget* widget, QPoint at) const { return widget->mapTo(window, at); }

    void Mouse(QPoint at, Qt::MouseButton button)
    {
        QWindow* handle = window->windowHandle();
        const QPoint global = window->mapToGlobal(at);
        timestamp += 5 + Random(300);
        QWindowSystemInterface::handleMouseEvent<Delivery>(handle, timestamp, at, global, button, button,
                                                           QEvent::MouseButtonPress);
        timestamp += 1 + Random(100);
        QWindowSystemInterface::handleMouseEvent<Delivery>(handle, timestamp, at, global, Qt::NoButton, button,
                                                           QEvent::MouseButtonRelease);
    }

    void Wheel(QPoint at)
    {
        timestamp += 20;
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), timestamp, at, window->mapToGlobal(at),
                                                 QPoint(), QPoint(0, Chance(50) ? 120 : -120));
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<Delivery>(window->windowHandle(), type, key, modifiers, text);
    }

    // One random input that is not a shot; returns what it was.
    std::string Step()
    {
        TBoardImage* area = FrontArea();
        const QSize areaSize = area->size();
        switch (Random(12)) {
        case 0: { // the wheel over the tab bar or an area
            QTabBar* bar = window->PageControl1->tabBar();
            const bool onBar = Chance(70);
            QWidget* over = onBar ? static_cast<QWidget*>(bar) : area;
            Wheel(InWindow(over, QPoint(Random(over->width()), Random(over->height()))));
            return onBar ? "wheel on the tab bar" : "wheel on the drawing area";
        }
        case 1:
        case 2: { // a click on the tab bar
            QTabBar* bar = window->PageControl1->tabBar();
            Mouse(InWindow(bar, QPoint(Random(bar->width()), Random(bar->height()))),
                  Chance(80) ? Qt::LeftButton : Qt::RightButton);
            return "click on the tab bar";
        }
        case 3:
        case 4:
        case 5: { // a click on the area anywhere but an open enemy cell
            for (;;) {
                const QPoint at = Chance(50) ? CellCentre(TGrid::Left, 1 + Random(10), 1 + Random(10))
                                             : QPoint(Random(areaSize.width()), Random(areaSize.height()));
                if (!WouldShoot(area, at)) {
                    const Qt::MouseButton button = Chance(85) ? Qt::LeftButton : Qt::RightButton;
                    Mouse(InWindow(area, at), button);
                    if (Chance(20)) // a double click
                        Mouse(InWindow(area, at), button);
                    return "click on the drawing area at " + std::to_string(at.x()) + "," + std::to_string(at.y());
                }
            }
        }
        case 6: { // Tab and Ctrl+Tab, either way
            const bool back = Chance(50);
            const bool control = Chance(60);
            Key(back ? Qt::Key_Backtab : Qt::Key_Tab,
                (back ? Qt::ShiftModifier : Qt::NoModifier) | (control ? Qt::ControlModifier : Qt::NoModifier));
            return std::string(control ? "Ctrl+" : "") + (back ? "Shift+Tab" : "Tab");
        }
        case 7: { // a letter of either layout or a digit
            static const QString typed =
                QStringLiteral("абвгдежзиклмнопрстуфхцчшщэюяabcdefghijklmnopqrstuvwxyz0123456789");
            const QChar ch = typed[Random(static_cast<int>(typed.size()))];
            const int key = ch.isDigit()         ? Qt::Key_0 + ch.digitValue()
                            : ch.unicode() < 128 ? Qt::Key_A + (ch.unicode() - 'a')
                                                 : ch.toUpper().unicode();
            Key(key, Qt::NoModifier, QString(ch));
            return "the key " + QString(ch).toStdString();
        }
        case 8: { // a function key, an arrow, Escape
            static const int keys[] = {Qt::Key_F1,   Qt::Key_F2,   Qt::Key_F3,   Qt::Key_F4,
                                       Qt::Key_F5,   Qt::Key_F10,  Qt::Key_F12,  Qt::Key_Escape,
                                       Qt::Key_Left, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageDown};
            const int key = keys[Random(std::size(keys))];
            Key(key, Qt::NoModifier);
            return "the key " + QKeySequence(key).toString().toStdString();
        }
        case 9: { // Ctrl+N: its dialog, when it comes, is cancelled
            Key(Qt::Key_N, Qt::ControlModifier);
            return "Ctrl+N";
        }
        case 10: { // Space or Return where they do not shoot: the cursor is hidden
            QWidget* target = window->focusWidget();
            const bool shown = (target == window->ImageU1 && window->Keyboard().CursorShown(1))
                               || (target == window->ImageU2 && window->Keyboard().CursorShown(2));
            if (shown)
                return "nothing (the cursor is shown)";
            const bool space = Chance(50);
            Key(space ? Qt::Key_Space : Qt::Key_Return, Qt::NoModifier,
                space ? QStringLiteral(" ") : QStringLiteral("\r"));
            return space ? "Space with the cursor hidden" : "Return with the cursor hidden";
        }
        default: { // the window loses the keyboard, or is given it back
            if (Chance(50) && QApplication::activeWindow() == window) {
                QWindowSystemInterface::handleWindowActivated<Delivery>(nullptr);
                return "the window loses the keyboard";
            }
            QWindowSystemInterface::handleWindowActivated<Delivery>(window->windowHandle(),
                                                                    Qt::ActiveWindowFocusReason);
            return "the window is given the keyboard";
        }
        }
    }

    void RandomInputs(const char* mode)
    {
        TModalCloser cancel([](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            if (dialog->isVisible())
                qobject_cast<QDialog*>(dialog)->reject();
        });
        const int shots = PlayersShots();
        for (int step = 1; step <= StepsPerMode; ++step) {
            const std::string input = Step();
            QCoreApplication::processEvents();
            ASSERT_EQ(PlayersShots(), shots) << "a shot nobody aimed, " << mode << ", step " << step << " (" << input
                                             << "); VORLUND_RANDOM_SEED=" << seed << " repeats it";
            ASSERT_TRUE(Match.Fighting) << mode << ", step " << step << " (" << input << ")";
        }
        EXPECT_TRUE(cancel.Seen().empty()) << "no dialog during a battle";
    }

    unsigned seed = 0;
    std::mt19937 random;
    ulong timestamp = 1000;
};

TEST_F(UnaimedShot, NoInputButAnAimedOneShoots)
{
    std::cout << "random sequence " << seed << " (VORLUND_RANDOM_SEED=" << seed << " repeats it)\n";
    for (const bool twoPlayers : {false, true}) {
        SCOPED_TRACE(twoPlayers ? "two players" : "against the computer");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        NewGameThroughDialog(twoPlayers, QStringLiteral("Аня"), QStringLiteral("Боря"));
        for (QPushButton* autoPlace : {window->ButtonAR1, window->ButtonAR2}) {
            if (!twoPlayers && autoPlace == window->ButtonAR2)
                break;
            QTest::mouseClick(autoPlace, Qt::LeftButton);
            QTest::mouseClick(autoPlace == window->ButtonAR1 ? window->ButtonGT1 : window->ButtonGT2, Qt::LeftButton);
        }
        ASSERT_TRUE(Match.Fighting);
        // A few shots first, so that the enemy grids hold cells already shot at (a click there is no shot).
        for (int k = 0; k < 3 && Match.Player1Turn; ++k) {
            const TGridCell ship = CellsWith(Match.FleetBoard2, CellShip)[k];
            ClickCell(window->ImageU1, TGrid::Right, ship.column, ship.row);
        }
        RandomInputs(twoPlayers ? "two players" : "against the computer");
        // The match ends at once for the next mode: the window's own path, a finished match.
        Match.Fighting = false;
        Match.Finished = true;
        window->DrawBoards();
    }
}

// Holds back every key the window system gives the window and hands it on later, as Qt's bridge to the screen
// reader does while the reader looks at each key.
class TLateKeys : public QObject {
public:
    TLateKeys() { qApp->installEventFilter(this); }
    ~TLateKeys() override { qDeleteAll(held_); }

    // Hands on what it holds, in order.
    void HandOn()
    {
        for (QKeyEvent* event : std::exchange(held_, {}))
            QCoreApplication::postEvent(window_, event);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->spontaneous() || !watched->isWindowType()
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        window_ = watched;
        held_.append(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                                   static_cast<quint16>(key->count())));
        return true;
    }

private:
    QObject* window_ = nullptr;
    QList<QKeyEvent*> held_;
};

class LateKeys : public UnaimedShot {
protected:
    void KeyToWindow(Qt::Key key) { Key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString()); }

    // Against the computer, the fleet placed by "Авторасстановка", the player's area focused by Tab.
    void StartBattleByKeys()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        NewGameThroughDialog(false);
        // The offscreen platform may hand the activation back to the closed dialog; a desktop gives it to the
        // main window.
        ASSERT_TRUE(WaitUntil([this] {
            if (!window->isActiveWindow())
                window->activateWindow();
            QTest::qWait(10);
            return QApplication::activeWindow() == window;
        }));
        QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
        window->ImageU1->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(window->Keyboard().CursorShown(1));
        window->ButtonGT1->setFocus(Qt::BacktabFocusReason);
        Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ASSERT_TRUE(Match.Fighting);
        ASSERT_TRUE(window->ImageU1->hasFocus());
        ASSERT_TRUE(window->Keyboard().CursorShown(1));
        ASSERT_EQ(window->Keyboard().CursorCell(1), (TGridCell{1, 1}));
    }
};

// The battle has just put the cursor at А1 and the focus on the area: a Space that reaches the area now (pressed
// for «Готово» and handed on late, or pressed twice) tells the cell and fires nothing; once the player has acted
// on the area, Space fires there.
TEST_F(LateKeys, SpaceBeforeThePlayerChoseACellOnlyTellsIt)
{
    StartBattleByKeys();
    TLateKeys late;
    KeyToWindow(Qt::Key_Space);
    late.HandOn();
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), 0) << "a shot at the cell the battle began on";
    EXPECT_TRUE(window->Keyboard().CursorShown(1));
    KeyToWindow(Qt::Key_Space);
    late.HandOn();
    EXPECT_NE(Match.ShotBoard1.at(1, 1), CellEmpty) << "the next Space fires at А1";
}

// A Space pressed while the computer takes its turn is dropped even when the screen reader's bridge hands it on
// only after the turn.
TEST_F(LateKeys, SpaceInAPauseHandedOnAfterItFiresNothing)
{
    StartBattleByKeys();
    TLateKeys late;
    const TGridCell water = FreeWater(Match.FleetBoard2, Match.ShotBoard1);
    for (const auto& [key, presses] :
         {std::pair{Qt::Key_Home, 1}, std::pair{Qt::Key_PageUp, 1}, std::pair{Qt::Key_Right, water.column - 1},
          std::pair{Qt::Key_Down, water.row - 1}})
        for (int k = 0; k < presses; ++k)
            QTest::keyClick(window->ImageU1, key);
    ASSERT_EQ(window->Keyboard().CursorCell(1), water);
    int pressedInPause = 0;
    QTimer::singleShot(300, window, [&] {
        pressedInPause += Match.Fighting && !Match.Player1Turn;
        KeyToWindow(Qt::Key_Right);
        KeyToWindow(Qt::Key_Space);
    });
    QTest::keyClick(window->ImageU1, Qt::Key_Space); // the miss, then the computer's turn with its pauses
    ASSERT_EQ(pressedInPause, 1);
    ASSERT_TRUE(Match.Player1Turn);
    const int shots = ShotsOn(Match.ShotBoard1);
    late.HandOn();
    EXPECT_EQ(ShotsOn(Match.ShotBoard1), shots) << "the Space pressed during the computer's turn fired";
}

} // namespace
} // namespace vorlund::window_testing
