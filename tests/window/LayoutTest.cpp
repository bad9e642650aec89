// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The main window's controls as laid out: parents, places, sizes, captions, fonts, colours, visibility at start,
// focus order, the tabs, the centred panel on resize, and message labels that let clicks through to buttons.
#include "WindowTesting.h"

#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <initializer_list>

namespace vorlund {
namespace {

using namespace window_testing;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);

struct TControl {
    QWidget* widget;
    QWidget* parent;
    QRect geometry;
    QString caption; // empty: none checked
    int pixelSize;   // 0: no font of its own
    bool bold;
    QColor colour; // invalid: not checked
    bool shownAtStart;
};

QString CaptionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

class MainWindowLayout : public WindowTest {
protected:
    MainWindowLayout() { Open(); }

    // Brings each tab to the front once, so that both sheets have been laid out as a user sees them.
    void ShowBothTabs()
    {
        window->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        window->PageControl1->setCurrentIndex(0);
        QApplication::processEvents();
    }

    std::vector<TControl> ControlsOfTab(int player) const
    {
        TForm1& w = *window;
        const bool one = player == 1;
        QWidget* panel = one ? w.Panel1 : w.Panel2;
        const QString hint =
            QStringLiteral(
                "Расставьте корабли кликая мышью на клетках. После завершения расстановки нажмите кнопку \"Готово\". "
                "Если играют двое игроков, то пока один расставляет свои корабли, то другой %1 смотреть на экран.")
                .arg(one ? QStringLiteral("не должен") : QStringLiteral("должен не"));
        const QColor windowText = QApplication::palette().color(QPalette::WindowText);
        return {
            {one ? w.CheckBoxSound1 : w.CheckBoxSound1_1, panel, {11, 13, 126, 25}, "Звук моря", 15, true, {}, true},
            {one ? w.CheckBoxSound2 : w.CheckBoxSound2_2,
             panel,
             {139, 13, 174, 25},
             "Звук выстрела",
             15,
             true,
             {},
             true},
            // The name labels show the names from the first redraw on.
            {one ? w.LabelU1 : w.LabelU2,
             panel,
             {412, 9, 300, 32},
             one ? "Игрок 1" : "Игрок 2",
             20,
             true,
             one ? Blue : Green,
             true},
            {one ? w.LabelNP1 : w.LabelNP2, panel, {8, 472, 1009, 49}, hint, 15, false, windowText, false},
            {one ? w.ButtonAR1 : w.ButtonAR2, panel, {6, 528, 193, 41}, "Авторасстановка", 17, true, {}, false},
            {one ? w.ButtonGT1 : w.ButtonGT2, panel, {222, 528, 193, 41}, "Готово", 17, true, {}, false},
            {one ? w.LabelMsg1 : w.LabelMsg2, panel, {8, 532, 1009, 41}, "ВАШ ХОД", 23, true, Red, false},
            {one ? w.ButtonnewGame1 : w.ButtonnewGame2, panel, {822, 528, 193, 41}, "Новая игра", 17, true, {}, true},
        };
    }
};

// Each control of both tabs lies where the layout puts it, on its tab's panel, with its caption, its Tahoma
// font, its colour and its visibility at start; the panels are white and every control lies inside its panel.
TEST_F(MainWindowLayout, TabControlsFollowTheLayoutTable)
{
    ShowBothTabs();
    std::cout << "[ info ] tab panels " << window->Panel1->width() << " x " << window->Panel1->height() << "\n";
    for (int player : {1, 2}) {
        for (const TControl& control : ControlsOfTab(player)) {
            QWidget* widget = control.widget;
            const std::string name = control.caption.left(20).toStdString() + " on tab " + std::to_string(player);
            EXPECT_EQ(widget->parentWidget(), control.parent) << name;
            EXPECT_EQ(widget->geometry(), control.geometry) << name;
            EXPECT_EQ(CaptionOf(widget), control.caption) << name;
            EXPECT_EQ(widget->font().family(), QStringLiteral("Tahoma")) << name;
            EXPECT_EQ(widget->font().pixelSize(), control.pixelSize) << name;
            EXPECT_EQ(widget->font().bold(), control.bold) << name;
            if (control.colour.isValid()) {
                EXPECT_EQ(widget->palette().color(QPalette::WindowText), control.colour) << name;
            }
            EXPECT_EQ(widget->isVisibleTo(control.parent), control.shownAtStart) << name;
            EXPECT_TRUE(QRect(QPoint(0, 0), control.parent->size()).contains(widget->geometry()))
                << name << ": cut off by a panel of " << control.parent->width() << " x " << control.parent->height();
        }
    }
    for (QCheckBox* box :
         {window->CheckBoxSound1, window->CheckBoxSound2, window->CheckBoxSound1_1, window->CheckBoxSound2_2})
        EXPECT_TRUE(box->isChecked());
    for (QLabel* label : {window->LabelU1, window->LabelU2, window->LabelMsg1, window->LabelMsg2})
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(window->LabelNP1->wordWrap());
    EXPECT_TRUE(window->LabelNP2->wordWrap());

    for (QFrame* panel : {window->Panel1, window->Panel2}) {
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    }
    EXPECT_EQ(window->Panel1->parentWidget(), window->TabSheet1);
    EXPECT_EQ(window->Panel2->parentWidget(), window->TabSheet2);
    EXPECT_EQ(window->Panel1->geometry(), window->TabSheet1->rect());
    EXPECT_EQ(window->Panel2->geometry(), window->TabSheet2->rect());
}

// The drawing areas are 30 x 14 cells (wider where a small cell would cut off the right grid), at (8, 48) of
// their panels, with an even cell size.
TEST_F(MainWindowLayout, DrawingAreasAreSizedFromTheCellSize)
{
    const int c = Match.CellSize;
    ASSERT_GT(c, 0);
    EXPECT_EQ(c % 2, 0);
    for (TBoardImage* area : {window->ImageU1, window->ImageU2}) {
        EXPECT_EQ(area->pos(), QPoint(8, 48));
        if (c == 26) {
            EXPECT_EQ(area->size(), QSize(780, 364)) << "the size the layout was designed for";
        }
        EXPECT_GE(area->width(), 30 * c);
        EXPECT_GE(area->height(), 14 * c);
        EXPECT_GE(area->width(), GridLeft + 22 * c + 2) << "the right grid's border is cut off";
        EXPECT_EQ(area->Picture.size() / area->Picture.devicePixelRatio(), area->size());
    }
    EXPECT_EQ(window->ImageU1->parentWidget(), window->Panel1);
    EXPECT_EQ(window->ImageU2->parentWidget(), window->Panel2);
    EXPECT_EQ(Match.BoardLeft1, 200);
    EXPECT_EQ(Match.BoardTop1, 60);
    EXPECT_EQ(Match.BoardLeft2, 200);
    EXPECT_EQ(Match.BoardTop2, 60);
}

// The window: its title and client size, the background over the whole client area, the white panel centred
// with its bevel, the page control filling it with the tabs at the bottom in bold Tahoma.
TEST_F(MainWindowLayout, WindowPanelAndPageControl)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlund 1.0"));
    EXPECT_EQ(window->size(), QSize(1082, 655));
    EXPECT_EQ(window->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(window->font().pixelSize(), 13);
    EXPECT_EQ(window->Image1->geometry(), window->rect());
    EXPECT_FALSE(window->Image1->Picture().isNull());

    EXPECT_EQ(window->Panel0->parentWidget(), window);
    EXPECT_EQ(window->Panel0->geometry(), QRect((1082 - 1033) / 2, (655 - 609) / 2, 1033, 609));
    EXPECT_EQ(window->Panel0->frameShape(), QFrame::Panel);
    EXPECT_EQ(window->Panel0->frameShadow(), QFrame::Raised);
    EXPECT_EQ(window->Panel0->lineWidth(), 1);
    EXPECT_TRUE(window->Panel0->autoFillBackground());
    EXPECT_EQ(window->Panel0->palette().color(QPalette::Window), QColor(Qt::white));
    // The panel lies above the background picture.
    EXPECT_NE(window->childAt(window->Panel0->geometry().center()), window->Image1);

    QTabWidget* pages = window->PageControl1;
    EXPECT_EQ(pages->parentWidget(), window->Panel0);
    EXPECT_EQ(pages->geometry(), QRect(1, 1, 1031, 607));
    EXPECT_EQ(pages->tabPosition(), QTabWidget::South);
    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0), window->TabSheet1);
    EXPECT_EQ(pages->widget(1), window->TabSheet2);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Игрок 1"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Игрок 2"));
    EXPECT_TRUE(pages->isTabVisible(1));
    const QFont tabFont = pages->tabBar()->font();
    EXPECT_EQ(tabFont.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(tabFont.pixelSize(), 15);
    EXPECT_TRUE(tabFont.bold());
    // The tabs are below the pages.
    EXPECT_GT(pages->tabBar()->geometry().top(), window->TabSheet1->geometry().bottom() - 1);
}

// The window first comes up centred on its screen, like the dialogs, or at the screen's top-left when its frame
// does not fit the screen's available area.
TEST_F(MainWindowLayout, FirstPositionIsCentredOnTheScreenOrAtItsTopLeft)
{
    QScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        EXPECT_EQ(frame.topLeft(), area.topLeft());
        return;
    }
    const QPoint offset = frame.center() - area.center();
    EXPECT_LE(offset.manhattanLength(), 6)
        << "window centre off the screen centre by " << offset.x() << ", " << offset.y();
}

TEST(WindowPlacement, CentredWhenTheFrameFitsElseAtTheAreasTopLeft)
{
    const QRect wide(0, 0, 1920, 1040);
    const QRect small(0, 0, 1024, 740);
    const QRect beside(1920, 24, 1024, 744); // a second screen, a panel above
    const struct {
        QSize frame;
        QRect area;
        QPoint expected;
    } cases[] = {
        {{1090, 688}, wide, {415, 176}},   {{1024, 740}, small, {0, 0}}, // exactly fits
        {{1090, 688}, small, {0, 0}},                                    // too wide: not at x = -33
        {{1000, 760}, small, {0, 0}},                                    // too high only
        {{1090, 688}, beside, {1920, 24}}, {{900, 600}, beside, {1982, 96}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstWindowPosition(c.frame, c.area), c.expected)
            << c.frame.width() << "x" << c.frame.height() << " in " << c.area.width() << "x" << c.area.height() << "+"
            << c.area.left() << "+" << c.area.top();
    }
}

// Tab moves through each panel's controls in the layout's order.
TEST_F(MainWindowLayout, KeyboardFocusOrder)
{
    const auto chainOrder = [](QWidget* start, std::vector<QWidget*> members) {
        std::vector<QWidget*> order;
        QWidget* widget = start;
        do {
            if (std::find(members.begin(), members.end(), widget) != members.end()
                && std::find(order.begin(), order.end(), widget) == order.end())
                order.push_back(widget);
            widget = widget->nextInFocusChain();
        } while (widget != start);
        return order;
    };
    TForm1& w = *window;
    const std::vector<QWidget*> tab1{w.CheckBoxSound1, w.ButtonnewGame1, w.ButtonAR1, w.ButtonGT1, w.CheckBoxSound2};
    const std::vector<QWidget*> tab2{w.ButtonnewGame2, w.ButtonAR2, w.ButtonGT2, w.CheckBoxSound1_1,
                                     w.CheckBoxSound2_2};
    EXPECT_EQ(chainOrder(tab1.front(), tab1), tab1);
    EXPECT_EQ(chainOrder(tab2.front(), tab2), tab2);
    for (QWidget* control : tab1)
        EXPECT_NE(control->focusPolicy() & Qt::TabFocus, 0);
}

// Resizing keeps Panel0's size and centre; a window smaller than the panel cuts it equally on both sides; the
// background keeps filling the client area.
TEST_F(MainWindowLayout, Panel0StaysCentredWhenResized)
{
    const QSize panelSize(1033, 609);
    for (const QSize client : {QSize(1300, 800), QSize(1082, 655), QSize(901, 500), QSize(1034, 610)}) {
        window->resize(client);
        ASSERT_TRUE(WaitUntil([&] { return window->size() == client; }));
        QApplication::processEvents();
        const QRect panel = window->Panel0->geometry();
        const std::string name = std::to_string(client.width()) + "x" + std::to_string(client.height());
        EXPECT_EQ(panel.size(), panelSize) << name;
        const int leftMargin = panel.left();
        const int rightMargin = client.width() - (panel.left() + panel.width());
        const int topMargin = panel.top();
        const int bottomMargin = client.height() - (panel.top() + panel.height());
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << name;
        EXPECT_LE(std::abs(topMargin - bottomMargin), 1) << name;
        EXPECT_EQ(window->Image1->geometry(), QRect(QPoint(0, 0), client)) << name;
    }
}

// A click on a button that a visible message label covers reaches the button: "Авторасстановка" and "Готово"
// under "ОШИБКА", and "Новая игра" under the last message of a match. Clicks go through the window's own
// hit-testing, as the mouse's do.
TEST_F(MainWindowLayout, MessageLabelsLetClicksThroughToButtons)
{
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    const auto clickThroughWindow = [&](QWidget* target) {
        const QPoint at = target->mapTo(window, target->rect().center());
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    };

    NewGameThroughDialog(false);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton); // an empty fleet is refused
    ASSERT_TRUE(window->LabelMsg1->isVisible());
    ASSERT_EQ(window->LabelMsg1->text(), QStringLiteral("ОШИБКА"));
    ASSERT_TRUE(window->LabelMsg1->geometry().intersects(window->ButtonAR1->geometry()));
    ASSERT_TRUE(window->LabelMsg1->geometry().intersects(window->ButtonGT1->geometry()));

    clickThroughWindow(window->ButtonAR1);
    EXPECT_EQ(CountCells(Match.FleetBoard1, CellShip), FleetCellCount);
    clickThroughWindow(window->ButtonGT1);
    EXPECT_TRUE(Match.Fighting);

    // A finished match with its last message on show.
    Match.Fighting = false;
    Match.Finished = true;
    window->DrawBoards();
    window->SetMessageText(1, QStringLiteral("ХОДИТ игрок \"Игрок\""));
    window->SetMessageVisible(1, true);
    ASSERT_TRUE(window->LabelMsg1->geometry().intersects(window->ButtonnewGame1->geometry()));
    TModalCloser closer([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    clickThroughWindow(window->ButtonnewGame1);
    ASSERT_EQ(closer.Seen().size(), 1U);
    EXPECT_EQ(closer.Seen().front().dialog, Form2);
    EXPECT_TRUE(Match.Finished) << "a dialog closed without confirming starts nothing";
}

} // namespace
} // namespace vorlund
