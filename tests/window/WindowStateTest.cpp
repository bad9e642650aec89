// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What the real window shows after a redraw: buttons, hints, the second tab and whose fleet each left grid reveals
// as the window state calls for, and the player names on labels and tabs exactly as typed.
#include "WindowTesting.h"

#include "ui/render/BoardPainter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QWheelEvent>

namespace vorlund {
namespace {

using namespace window_testing;

// One notch of the mouse wheel over the widget's middle.
void SendWheel(QWidget* widget, int delta)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

struct TStateCase {
    const char* name;
    bool vsComputer, placing, fighting, finished, ready1, ready2, player1Turn;
    // Expected:
    bool newGame;    // ButtonnewGame1 and ButtonnewGame2
    bool placing1;   // LabelNP1, ButtonAR1, ButtonGT1
    bool placing2;   // LabelNP2, ButtonAR2, ButtonGT2
    bool tab2;       // the second tab is shown
    bool fleet1OnU1; // ImageU1's left grid shows player 1's unhit ships
    bool fleet2OnU2; // ImageU2's left grid shows player 2's (or the computer's) unhit ships
};

// clang-format off
// Three rows of the window state table (tested in full without widgets): together they show and hide every
// control set, the second tab and each left grid's fleet.
const TStateCase StateCases[] = {
    // name                              vsC    plac   fight  fin    rdy1   rdy2   p1Turn  newG   pl1    pl2    tab2   f1U1   f2U2
    {"idle",                             true,  false, false, true,  false, false, false,  true,  false, false, true,  true,  true},
    {"placing, computer",                true,  true,  false, false, false, false, false,  false, true,  true,  false, true,  true},
    {"battle, player 1, two players",    false, false, true,  false, true,  true,  true,   false, false, false, true,  false, false},
};
// clang-format on

class WindowState : public WindowTest {
protected:
    WindowState() { Open(); }

    // Whether the left grid of the area, as the widget paints it, shows an unhit ship at the cell: a ship cell
    // is filled grey, a hidden one stays cream.
    bool ShowsShipAt(TBoardImage* area, TGridCell cell) const
    {
        const QImage shown = area->grab().toImage();
        const QPoint centre = CellCentre(TGrid::Left, cell.column, cell.row) * shown.devicePixelRatio();
        const QRgb pixel = shown.pixel(centre) & 0xFFFFFF;
        EXPECT_TRUE(pixel == (BoardPalette.CellGrey & 0xFFFFFF) || pixel == (BoardPalette.Cream & 0xFFFFFF))
            << "unexpected colour " << std::hex << pixel;
        return pixel == (BoardPalette.CellGrey & 0xFFFFFF);
    }
};

// The window applies the window state on every redraw, whatever was shown before: its buttons, hints and tabs,
// and which fleet each left grid reveals.
TEST_F(WindowState, RedrawAppliesTheWindowState)
{
    AutoPlaceFleet(Match.FleetBoard1);
    AutoPlaceFleet(Match.FleetBoard2);
    const TGridCell ship1 = CellsWith(Match.FleetBoard1, CellShip).front();
    const TGridCell ship2 = CellsWith(Match.FleetBoard2, CellShip).front();
    TForm1& w = *window;

    // Twice through the table, so each state follows a different one the second time.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(std::size(StateCases)); ++i) {
            const TStateCase& c = StateCases[pass == 0 ? i : std::size(StateCases) - 1 - i];
            Match.VsComputer = c.vsComputer;
            Match.Placing = c.placing;
            Match.Fighting = c.fighting;
            Match.Finished = c.finished;
            Match.Ready1 = c.ready1;
            Match.Ready2 = c.ready2;
            Match.Player1Turn = c.player1Turn;
            w.DrawBoards();
            QApplication::processEvents();

            SCOPED_TRACE(c.name);
            EXPECT_EQ(w.ButtonnewGame1->isVisibleTo(w.Panel1), c.newGame);
            EXPECT_EQ(w.ButtonnewGame2->isVisibleTo(w.Panel2), c.newGame);
            for (QWidget* control : {static_cast<QWidget*>(w.LabelNP1), static_cast<QWidget*>(w.ButtonAR1),
                                     static_cast<QWidget*>(w.ButtonGT1)})
                EXPECT_EQ(control->isVisibleTo(w.Panel1), c.placing1);
            for (QWidget* control : {static_cast<QWidget*>(w.LabelNP2), static_cast<QWidget*>(w.ButtonAR2),
                                     static_cast<QWidget*>(w.ButtonGT2)})
                EXPECT_EQ(control->isVisibleTo(w.Panel2), c.placing2);
            EXPECT_EQ(w.PageControl1->isTabVisible(1), c.tab2);
            EXPECT_TRUE(w.PageControl1->isTabVisible(0));
            EXPECT_EQ(ShowsShipAt(w.ImageU1, ship1), c.fleet1OnU1);
            EXPECT_EQ(ShowsShipAt(w.ImageU2, ship2), c.fleet2OnU2);
            // On the front tab the flags are what the player sees.
            if (w.PageControl1->currentIndex() == 0) {
                EXPECT_EQ(w.ButtonnewGame1->isVisible(), c.newGame);
                EXPECT_EQ(w.ButtonGT1->isVisible(), c.placing1);
            }
        }
    }
}

// Every input that selects a tab: the wheel over the tab bar, the arrow keys on a focused tab bar, Ctrl+Tab and
// Ctrl+PgDown and their reverse, and a screen reader's press on the tab.
const struct TTabInput {
    const char* name;
    bool forward; // from the first tab, selects the second when it is shown (Qt 6.4 leaves Ctrl+PgDown alone)
    std::function<void(TForm1&)> send;
} TabInputs[] = {
    {"wheel down", true, [](TForm1& w) { SendWheel(w.PageControl1->tabBar(), -120); }},
    {"wheel up", false, [](TForm1& w) { SendWheel(w.PageControl1->tabBar(), 120); }},
    {"Right on the tab bar", true, [](TForm1& w) { QTest::keyClick(w.PageControl1->tabBar(), Qt::Key_Right); }},
    {"Left on the tab bar", false, [](TForm1& w) { QTest::keyClick(w.PageControl1->tabBar(), Qt::Key_Left); }},
    {"Ctrl+Tab", true, [](TForm1& w) { QTest::keyClick(w.CheckBoxSound1, Qt::Key_Tab, Qt::ControlModifier); }},
    {"Ctrl+Shift+Tab", false,
     [](TForm1& w) { QTest::keyClick(w.CheckBoxSound1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
    {"Ctrl+PgDown", false, [](TForm1& w) { QTest::keyClick(w.CheckBoxSound1, Qt::Key_PageDown, Qt::ControlModifier); }},
    {"Ctrl+PgUp", false, [](TForm1& w) { QTest::keyClick(w.CheckBoxSound1, Qt::Key_PageUp, Qt::ControlModifier); }},
    {"accessible press", true,
     [](TForm1& w) {
         QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(w.PageControl1->tabBar())->child(1);
         ASSERT_NE(tab, nullptr);
         ASSERT_NE(tab->actionInterface(), nullptr);
         tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
     }},
};

// The computer's tab, hidden while a match against it runs, cannot be brought up by any input, and no control of
// its page takes the focus; once both tabs are shown the same inputs reach the second tab.
TEST_F(WindowState, AHiddenTabIsOutOfReachOfEveryInput)
{
    NewGameThroughDialog(false);
    ASSERT_FALSE(window->PageControl1->isTabVisible(1));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const TTabInput& input : TabInputs) {
        SCOPED_TRACE(input.name);
        window->PageControl1->tabBar()->setFocus();
        input.send(*window);
        QApplication::processEvents();
        EXPECT_EQ(window->PageControl1->currentIndex(), 0);
        EXPECT_FALSE(window->TabSheet2->isVisible());
    }

    for (QWidget* control : window->TabSheet2->findChildren<QWidget*>()) {
        control->setFocus();
        EXPECT_NE(QApplication::focusWidget(), control) << control->accessibleName().toStdString();
    }
    window->CheckBoxSound1->setFocus();
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(window->TabSheet2->isAncestorOf(QApplication::focusWidget())) << "step " << step;
    }

    window->close();
    Close();
    Open();
    NewGameThroughDialog(true, QStringLiteral("A"), QStringLiteral("B"));
    for (const TTabInput& input : TabInputs) {
        if (!input.forward)
            continue;
        SCOPED_TRACE(input.name);
        window->PageControl1->setCurrentIndex(0);
        window->PageControl1->tabBar()->setFocus();
        input.send(*window);
        QApplication::processEvents();
        EXPECT_EQ(window->PageControl1->currentIndex(), 1);
    }
}

// The text a tab shows for its caption: "&&" stands for "&", a single "&" marks the next letter.
QString ShownTabText(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// Names are shown exactly as typed on the name labels and the tabs: "&" is not a shortcut mark, markup is not
// interpreted, an empty name leaves both empty. Messages that quote a name are plain text too.
TEST_F(WindowState, NamesAreShownExactlyAsTyped)
{
    const struct {
        QString name1, name2;
    } cases[] = {
        {QStringLiteral("Tom & Jerry"), QStringLiteral("<b>x</b>")},
        {QStringLiteral("&&"), QStringLiteral("a&")},
        {QString(), QStringLiteral("Маша")},
        {QStringLiteral("Игрок 1"), QStringLiteral("Игрок 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name1.toStdString() + " / " + c.name2.toStdString());
        Match.PlayerName1 = c.name1;
        Match.PlayerName2 = c.name2;
        window->DrawBoards();
        EXPECT_EQ(window->LabelU1->text(), c.name1);
        EXPECT_EQ(window->LabelU2->text(), c.name2);
        EXPECT_EQ(window->LabelU1->textFormat(), Qt::PlainText);
        EXPECT_EQ(window->LabelU2->textFormat(), Qt::PlainText);
        EXPECT_EQ(ShownTabText(window->PageControl1->tabText(0)), c.name1);
        EXPECT_EQ(ShownTabText(window->PageControl1->tabText(1)), c.name2);
        EXPECT_EQ(ShownTabText(window->PageControl1->tabBar()->tabText(1)), c.name2);
    }
    for (QLabel* label : {window->LabelMsg1, window->LabelMsg2, window->LabelNP1, window->LabelNP2})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // A name that looks like markup, quoted in the opening message of a two-player battle.
    NewGameThroughDialog(true, QStringLiteral("<b>x</b>"), QStringLiteral("<i>y</i>"));
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonAR2, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT2, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("НАЧИНАЕТ ИГРУ игрок \"\u2068<B>X</B>\u2069\""));
    EXPECT_EQ(window->LabelMsg1->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->LabelMsg2->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->LabelU1->text(), QStringLiteral("<b>x</b>"));
}

// A name cannot rearrange the message that quotes it: a right-to-left override in it ends with the name, so the
// closing quote stays at the line's right end, and a pasted line break is gone from the name and its tab.
TEST_F(WindowState, ANameCannotRearrangeTheMessageAroundIt)
{
    NewGameThroughDialog(true, QStringLiteral("\u202Eevil\nline"), QStringLiteral("Маша"));
    for (QPushButton* button : {window->ButtonAR1, window->ButtonGT1, window->ButtonAR2, window->ButtonGT2})
        QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    EXPECT_EQ(window->LabelU1->text(), QStringLiteral("\u202Eevilline"));
    EXPECT_EQ(ShownTabText(window->PageControl1->tabText(0)), QStringLiteral("\u202Eevilline"));

    const QString text = window->LabelMsg1->text();
    EXPECT_EQ(text, QStringLiteral("НАЧИНАЕТ ИГРУ игрок \"\u2068\u202EEVILLINE\u2069\""));
    QTextLayout layout(text, window->LabelMsg1->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int prefix = static_cast<int>(QStringLiteral("НАЧИНАЕТ ИГРУ игрок \"").size());
    for (int i = 1; i <= prefix; ++i)
        EXPECT_GT(line.cursorToX(i), line.cursorToX(i - 1)) << "the text before the name is out of order at " << i;
    EXPECT_DOUBLE_EQ(line.cursorToX(static_cast<int>(text.size())), line.naturalTextWidth())
        << "the closing quote moved";
    EXPECT_DOUBLE_EQ(line.cursorToX(0), 0.0);
}

// The isolating marks are invisible: an ordinary name's message looks as it did without them.
TEST_F(WindowState, IsolatingMarksLeaveOrdinaryMessagesUnchanged)
{
    QLabel* label = window->LabelMsg1;
    label->show();
    for (const QString& name : {QStringLiteral("Игрок"), QStringLiteral("Маша"), QStringLiteral("BOB 2"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        label->setText(QStringLiteral("ХОДИТ игрок \"") + name + QLatin1Char('"'));
        const QImage plain = label->grab().toImage();
        label->setText(QStringLiteral("ХОДИТ игрок \"") + QChar(0x2068) + name + QChar(0x2069) + QLatin1Char('"'));
        EXPECT_EQ(label->grab().toImage(), plain);
    }
}

} // namespace
} // namespace vorlund
