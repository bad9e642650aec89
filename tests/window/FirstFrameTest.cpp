// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Work deferred until a window's first frame: it runs once, after the window has painted, also when the window
// is never exposed, and not at all when the window is gone first.
#include "ui/FirstFrame.h"

#include <QPaintEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace vorlund {
namespace {

using namespace std::chrono_literals;

class TPaintCountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, RunsOnceAfterTheWindowHasPainted)
{
    TPaintCountingWidget window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    int paintsBeforeRun = -1;
    AfterFirstFrame(
        window,
        [&] {
            ++runs;
            paintsBeforeRun = window.paints;
        },
        60s);
    EXPECT_EQ(runs, 0) << "nothing runs before the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_GE(paintsBeforeRun, 1);
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, RunsWhenTheWindowIsNeverExposed)
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    int runs = 0;
    AfterFirstFrame(
        window, [&] { ++runs; }, 50ms);
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, NothingRunsWhenTheWindowIsGoneFirst)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    int runs = 0;
    AfterFirstFrame(
        *window, [&] { ++runs; }, 30ms);
    window.reset();
    QTest::qWait(100);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace vorlund
