// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The four sound check boxes on the real widgets: mirroring between the tabs, the sea and effect calls they
// make, the stored options applied at first show, a broken FormVersion, and saving at closing.
#include "WindowTesting.h"

#include <QCheckBox>
#include <QTabWidget>

namespace vorlund {
namespace {

using namespace window_testing;

class SoundOptions : public WindowTest {
protected:
    SoundOptions() { WriteSounds(); }

    QString StartSea() const { return QStringLiteral("StartLoop ") + PathOf(QStringLiteral("Sys/fon1.wav")); }
    QString PlaySet() const { return QStringLiteral("PlayEffect ") + PathOf(QStringLiteral("Sys/set.wav")); }

    // Clicks the box on its own tab, brought to the front first, as a user would.
    void ClickBox(QCheckBox* box)
    {
        const bool secondTab = box == window->CheckBoxSound1_1 || box == window->CheckBoxSound2_2;
        window->PageControl1->setCurrentIndex(secondTab ? 1 : 0);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
    }

    void ExpectBoxes(bool sea, bool shots) const
    {
        EXPECT_EQ(window->CheckBoxSound1->isChecked(), sea);
        EXPECT_EQ(window->CheckBoxSound1_1->isChecked(), sea);
        EXPECT_EQ(window->CheckBoxSound2->isChecked(), shots);
        EXPECT_EQ(window->CheckBoxSound2_2->isChecked(), shots);
    }
};

// "Звук моря" on either tab sets both boxes and stops or restarts the sea; the shot boxes stay as they are; the
// state the boxes end in is what closing saves.
TEST_F(SoundOptions, SeaBoxesMirrorEachOtherAndSwitchTheSea)
{
    Open();
    EXPECT_EQ(sound.calls, (QStringList{QStringLiteral("StopLoop"), StartSea()})) << "the sea starts at creation";
    const struct {
        QCheckBox* TForm1::*box;
        bool seaAfter;
    } steps[] = {
        {&TForm1::CheckBoxSound1_1, false}, {&TForm1::CheckBoxSound1, true},    {&TForm1::CheckBoxSound1, false},
        {&TForm1::CheckBoxSound1_1, true},  {&TForm1::CheckBoxSound1_1, false},
    };
    int number = 0;
    for (const auto& step : steps) {
        sound.calls.clear();
        ClickBox((*window).*step.box);
        SCOPED_TRACE("step " + std::to_string(++number));
        ExpectBoxes(step.seaAfter, true);
        const QStringList expected = step.seaAfter ? QStringList{QStringLiteral("StopLoop"), StartSea()}
                                                   : QStringList{QStringLiteral("StopLoop")};
        EXPECT_EQ(sound.calls, expected);
    }

    window->close();
    const QString ini = QString::fromUtf8(ReadFile(QStringLiteral("Vorlund.ini")));
    EXPECT_EQ(ini,
              QStringLiteral("[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n"));
}

// "Звук выстрела" on either tab sets both boxes; unticked it silences the effect still sounding and no placing
// click plays; ticked again it plays nothing by itself, only readies the sound device for the next effect. Before any
// effect, unticking stops nothing.
TEST_F(SoundOptions, ShotBoxesMirrorEachOtherAndGateTheEffects)
{
    Open();
    NewGameThroughDialog(true, QStringLiteral("Аня"), QStringLiteral("Боря")); // both tabs on show
    sound.calls.clear();

    ClickBox(window->CheckBoxSound2);
    ExpectBoxes(true, false);
    EXPECT_TRUE(sound.calls.isEmpty()) << "no effect played yet, nothing to stop";
    ClickBox(window->CheckBoxSound2_2);
    ExpectBoxes(true, true);
    EXPECT_EQ(sound.calls, QStringList{QStringLiteral("PrepareEffects")}) << "ticking plays nothing";

    sound.calls.clear();
    ClickCell(window->ImageU1, TGrid::Left, 1, 1);
    EXPECT_EQ(sound.calls, QStringList{PlaySet()});

    sound.calls.clear();
    ClickBox(window->CheckBoxSound2_2);
    ExpectBoxes(true, false);
    EXPECT_EQ(sound.calls, QStringList{QStringLiteral("StopEffect")});

    sound.calls.clear();
    ClickCell(window->ImageU1, TGrid::Left, 1, 1);
    ClickCell(window->ImageU2, TGrid::Left, 5, 5);
    EXPECT_EQ(Match.FleetBoard1.at(1, 1), CellEmpty);
    EXPECT_EQ(Match.FleetBoard2.at(5, 5), CellShip);
    EXPECT_TRUE(sound.calls.isEmpty()) << "placing is silent while the option is off";

    ClickBox(window->CheckBoxSound2);
    ExpectBoxes(true, true);
    EXPECT_EQ(sound.calls, QStringList{QStringLiteral("PrepareEffects")});
    sound.calls.clear();
    ClickCell(window->ImageU2, TGrid::Left, 5, 5);
    EXPECT_EQ(sound.calls, QStringList{PlaySet()});
}

// With "Звук выстрела" off, the player's hit and miss and the computer's whole turn that follows ask for no
// effect; the messages are those of a match with sound.
TEST_F(SoundOptions, ShotSoundOffSilencesTheComputersTurn)
{
    Open();
    NewGameThroughDialog(false);
    QTest::mouseClick(window->ButtonAR1, Qt::LeftButton);
    QTest::mouseClick(window->ButtonGT1, Qt::LeftButton);
    ASSERT_TRUE(Match.Fighting);
    ClickBox(window->CheckBoxSound2);
    ExpectBoxes(true, false);
    window->PageControl1->setCurrentIndex(0);
    sound.calls.clear();

    const TGridCell ship = CellsWith(Match.FleetBoard2, CellShip).front();
    ClickCell(window->ImageU1, TGrid::Right, ship.column, ship.row);
    EXPECT_TRUE(window->LabelMsg1->text().endsWith(QStringLiteral("СНОВА ВАШ ХОД!")))
        << window->LabelMsg1->text().toStdString();
    TGridCell water{};
    for (const TGridCell& cell : CellsWith(Match.FleetBoard2, CellEmpty))
        if (Match.ShotBoard1.at(cell.column, cell.row) == CellEmpty) {
            water = cell;
            break;
        }
    ClickCell(window->ImageU1, TGrid::Right, water.column, water.row);

    ASSERT_TRUE(Match.Fighting) << "one turn of the computer cannot win";
    EXPECT_TRUE(Match.Player1Turn);
    EXPECT_GE(CountCells(Match.ShotBoard2, CellMiss), 1) << "the computer fired until it missed";
    EXPECT_EQ(window->LabelMsg1->text(), QStringLiteral("ХОДИТ игрок \"\u2068Игрок\u2069\""));
    EXPECT_TRUE(sound.calls.filter(QStringLiteral("PlayEffect")).isEmpty())
        << sound.calls.join(QLatin1Char('\n')).toStdString();
}

// The stored options are applied as the window is first shown: an unchecked sea stops the sea that creation
// started, and both boxes of an option follow the stored value; values that read as neither keep the boxes.
TEST_F(SoundOptions, StoredOptionsAreAppliedAtFirstShow)
{
    const QString stop = QStringLiteral("StopLoop");
    const struct {
        const char* ini;
        bool sea, shots;
        QStringList calls;
    } cases[] = {
        {"[Form1]\nCheckBoxSound1_Checked=FALSE\n", false, true, {stop, StartSea(), stop}},
        {"[Form1]\nFormVersion=0\nCheckBoxSound2_Checked=no\n", true, false, {stop, StartSea()}},
        {"[Form1]\nCheckBoxSound1_Checked=0\nCheckBoxSound2_Checked=\n", false, false, {stop, StartSea(), stop}},
        {"[Form1]\nCheckBoxSound1_Checked=1\nCheckBoxSound2_Checked=maybe\n", true, true, {stop, StartSea()}},
        {"[Form1]\nFormVersion=-1\nCheckBoxSound1_Checked=FALSE\n", true, true, {stop, StartSea()}},
        {"[Other]\nCheckBoxSound1_Checked=FALSE\n", true, true, {stop, StartSea()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteFile(QStringLiteral("Vorlund.ini"), c.ini);
        sound.calls.clear();
        Open();
        ExpectBoxes(c.sea, c.shots);
        EXPECT_EQ(sound.calls, c.calls);
        EXPECT_TRUE(VisibleMessageBoxes().empty());
        Close();
    }
}

// A FormVersion that is not a whole number: a message box reports it in the platform's words, nothing is
// applied, and closing writes FormVersion but keeps the stored options for the next start.
TEST_F(SoundOptions, NonNumericFormVersionIsReportedAndAppliesNothing)
{
    WriteFile(QStringLiteral("Vorlund.ini"), "[Form1]\nFormVersion=abc\nCheckBoxSound1_Checked=FALSE\n");
    Open();
    ASSERT_TRUE(WaitUntil([] { return !VisibleMessageBoxes().empty(); }));
    const std::vector<QMessageBox*> boxes = VisibleMessageBoxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("'abc' is not a valid integer value"));
    ExpectBoxes(true, true);
    EXPECT_FALSE(sound.calls.endsWith(QStringLiteral("StopLoop")));
    boxes[0]->accept();
    EXPECT_TRUE(WaitUntil([] { return VisibleMessageBoxes().empty(); }));

    window->close();
    const QString ini = QString::fromUtf8(ReadFile(QStringLiteral("Vorlund.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("FormVersion=0"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("CheckBoxSound1_Checked=FALSE"))) << ini.toStdString();
    EXPECT_FALSE(ini.contains(QStringLiteral("CheckBoxSound2_Checked"))) << ini.toStdString();
}

// The stored text is shown as it is: markup in it is not drawn.
TEST_F(SoundOptions, FormVersionIsShownAsPlainText)
{
    WriteFile(QStringLiteral("Vorlund.ini"), "[Form1]\nFormVersion=<img src=x><b>1</b>\n");
    Open();
    ASSERT_TRUE(WaitUntil([] { return !VisibleMessageBoxes().empty(); }));
    QMessageBox* box = VisibleMessageBoxes().front();
    EXPECT_EQ(box->text(), QStringLiteral("'<img src=x><b>1</b>' is not a valid integer value"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    box->accept();
}

} // namespace
} // namespace vorlund
