// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The sound calls and the four option boxes, against a back end that records instead of playing.
#include "sound/SoundOptions.h"
#include "RecordingSoundBackend.h"
#include "sound/SoundPlayer.h"
#include "tests/support/CaseName.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <utility>
#include <vector>

namespace vorlund {
namespace {

using testing::TRecordingSoundBackend;

constexpr auto Sound1 = TSoundBox::CheckBoxSound1;
constexpr auto Sound1_1 = TSoundBox::CheckBoxSound1_1;
constexpr auto Sound2 = TSoundBox::CheckBoxSound2;
constexpr auto Sound2_2 = TSoundBox::CheckBoxSound2_2;

// An application folder whose Sys/ holds the sea file or not.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appFolder.isValid());
        ASSERT_TRUE(QDir(appFolder.path()).mkpath(QStringLiteral("Sys")));
        WriteSeaFile();
    }

    void WriteSeaFile()
    {
        QFile sea(appDir + QStringLiteral("Sys/fon1.wav"));
        ASSERT_TRUE(sea.open(QIODevice::WriteOnly));
    }

    QTemporaryDir appFolder;
    QString appDir = appFolder.path() + QLatin1Char('/');
    QString seaFile = appDir + QStringLiteral("Sys/fon1.wav");
    TRecordingSoundBackend backend;
    TSoundPlayer player{backend, appDir};
};

// The sea restarts from a stop, and a missing sea file leaves only the stop.
TEST_F(SoundTest, StartSeaLoopStopsThenLoopsTheSeaFileWhenItExists)
{
    player.StartSeaLoop();
    EXPECT_EQ(backend.calls, QStringList({QStringLiteral("StopLoop"), QStringLiteral("StartLoop ") + seaFile}));

    backend.calls.clear();
    ASSERT_TRUE(QFile::remove(seaFile));
    player.StartSeaLoop();
    EXPECT_EQ(backend.calls, QStringList({QStringLiteral("StopLoop")}));
}

// The effect player's file name follows every effect, a missing file included: the back end makes that one
// silent.
TEST_F(SoundTest, EachEffectAsksForItsFileInTheAppFolderAndBecomesTheFileName)
{
    EXPECT_TRUE(player.EffectFileName().isEmpty());
    player.PlayEffect(QStringLiteral("Sys/mimo.wav"));
    player.PlayEffect(QStringLiteral("Sys/nothere.wav"));
    EXPECT_EQ(backend.calls, QStringList({QStringLiteral("PlayEffect ") + appDir + QStringLiteral("Sys/mimo.wav"),
                                          QStringLiteral("PlayEffect ") + appDir + QStringLiteral("Sys/nothere.wav")}));
    EXPECT_EQ(player.EffectFileName(), appDir + QStringLiteral("Sys/nothere.wav"));
}

struct TBoxCase {
    const char* name;
    std::vector<std::pair<TSoundBox, bool>> before; // run, then forgotten
    bool effectPlayedBefore;
    TSoundBox box;
    bool checked;
    std::map<TSoundBox, bool> states; // of all four boxes afterwards
    std::vector<const char*> calls;   // to the back end; "SEA" stands for "StartLoop <sea file>"
};

void PrintTo(const TBoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundOptionBoxesTest : public SoundTest, public ::testing::WithParamInterface<TBoxCase> {};

// Either tab's box switches its option on both tabs; only the first tab's handler does the sound work.
TEST_P(SoundOptionBoxesTest, ABoxChangeMirrorsAndSwitchesTheSound)
{
    const TBoxCase& c = GetParam();
    TSoundOptionBoxes boxes(player);
    for (const auto& [box, checked] : c.before)
        boxes.SetChecked(box, checked);
    if (c.effectPlayedBefore)
        player.PlayEffect(QStringLiteral("Sys/popal.wav"));
    std::vector<std::pair<TSoundBox, bool>> shown;
    boxes.SetView([&shown](TSoundBox box, bool checked) { shown.emplace_back(box, checked); });
    backend.calls.clear();

    boxes.SetChecked(c.box, c.checked);

    for (const auto& [box, checked] : c.states)
        EXPECT_EQ(boxes.IsChecked(box), checked) << "box " << static_cast<int>(box);
    QStringList expected;
    for (const char* call : c.calls)
        expected << (QLatin1String(call) == QLatin1String("SEA") ? QStringLiteral("StartLoop ") + seaFile
                                                                 : QString::fromLatin1(call));
    EXPECT_EQ(backend.calls, expected);
    // Each box that changed was shown once with its new state, and no other box was touched.
    std::map<TSoundBox, int> timesShown;
    for (const auto& [box, checked] : shown) {
        ++timesShown[box];
        EXPECT_EQ(checked, c.states.at(box));
    }
    for (const auto& [box, times] : timesShown)
        EXPECT_EQ(times, 1) << "box " << static_cast<int>(box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundOptionBoxesTest,
    ::testing::Values(TBoxCase{"SeaOffOnFirstTab",
                               {},
                               false,
                               Sound1,
                               false,
                               {{Sound1, false}, {Sound1_1, false}, {Sound2, true}, {Sound2_2, true}},
                               {"StopLoop"}},
                      TBoxCase{"SeaOffOnSecondTab",
                               {},
                               false,
                               Sound1_1,
                               false,
                               {{Sound1, false}, {Sound1_1, false}, {Sound2, true}, {Sound2_2, true}},
                               {"StopLoop"}},
                      TBoxCase{"SeaOnAgainRestartsTheLoop",
                               {{Sound1, false}},
                               false,
                               Sound1_1,
                               true,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, true}, {Sound2_2, true}},
                               {"StopLoop", "SEA"}},
                      TBoxCase{"ShotSoundOffStopsTheEffect",
                               {},
                               true,
                               Sound2,
                               false,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, false}, {Sound2_2, false}},
                               {"StopEffect"}},
                      TBoxCase{"ShotSoundOffOnSecondTabStopsTheEffect",
                               {},
                               true,
                               Sound2_2,
                               false,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, false}, {Sound2_2, false}},
                               {"StopEffect"}},
                      TBoxCase{"ShotSoundOffBeforeAnyEffectOnlyUnchecks",
                               {},
                               false,
                               Sound2_2,
                               false,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, false}, {Sound2_2, false}},
                               {}},
                      TBoxCase{"ShotSoundOnPlaysNothingButReadiesTheDevice",
                               {{Sound2, false}},
                               true,
                               Sound2_2,
                               true,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, true}, {Sound2_2, true}},
                               {"PrepareEffects"}},
                      TBoxCase{"SameStateRunsNothing",
                               {},
                               true,
                               Sound1,
                               true,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, true}, {Sound2_2, true}},
                               {}},
                      TBoxCase{"SameStateOfAnUncheckedMirrorRunsNothing",
                               {{Sound2, false}},
                               true,
                               Sound2_2,
                               false,
                               {{Sound1, true}, {Sound1_1, true}, {Sound2, false}, {Sound2_2, false}},
                               {}}),
    TCaseName{});

// The binding the main window uses: real check boxes shown through the view, their "toggled" signal fed
// back. A click on either tab, and a change the program makes (as when stored options are applied), keep
// widgets and model in step and do the sound work exactly once.
TEST_F(SoundTest, RealCheckBoxesBoundThroughToggledStayInStep)
{
    TSoundOptionBoxes boxes(player);
    std::map<TSoundBox, QCheckBox*> widgets;
    std::vector<std::unique_ptr<QCheckBox>> owned;
    for (const TSoundBox box : {Sound1, Sound2, Sound1_1, Sound2_2}) {
        owned.push_back(std::make_unique<QCheckBox>());
        widgets[box] = owned.back().get();
        widgets[box]->setChecked(true);
        QObject::connect(widgets[box], &QCheckBox::toggled,
                         [&boxes, box](bool checked) { boxes.SetChecked(box, checked); });
    }
    boxes.SetView([&widgets](TSoundBox box, bool checked) { widgets[box]->setChecked(checked); });
    player.PlayEffect(QStringLiteral("Sys/set.wav"));
    backend.calls.clear();

    widgets[Sound1_1]->click();
    boxes.SetChecked(Sound2, false);

    for (const TSoundBox box : {Sound1, Sound2, Sound1_1, Sound2_2}) {
        EXPECT_FALSE(widgets[box]->isChecked()) << "box " << static_cast<int>(box);
        EXPECT_FALSE(boxes.IsChecked(box)) << "box " << static_cast<int>(box);
    }
    EXPECT_EQ(backend.calls, QStringList({QStringLiteral("StopLoop"), QStringLiteral("StopEffect")}));

    backend.calls.clear();
    widgets[Sound1]->click();
    EXPECT_TRUE(widgets[Sound1_1]->isChecked());
    EXPECT_TRUE(boxes.SeaSoundOn());
    EXPECT_FALSE(boxes.ShotSoundOn());
    EXPECT_EQ(backend.calls, QStringList({QStringLiteral("StopLoop"), QStringLiteral("StartLoop ") + seaFile}));
}

} // namespace
} // namespace vorlund
