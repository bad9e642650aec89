// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The end of the session as the system tells it reaches the game in its event loop, while the watcher lives.
#include "platform/SessionEnd.h"
#include "tests/support/PlatformTesting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorlund::platform {
namespace {

// What the watcher was told, each time.
std::vector<std::vector<std::string>> Told(QObject& owner)
{
    auto told = std::make_shared<std::vector<std::vector<std::string>>>();
    WatchSessionEnd(
        owner, [told](const std::vector<const char*>& causes) { told->emplace_back(causes.begin(), causes.end()); });
    system_testing::EndTheSession();
    const QDeadlineTimer deadline(2000);
    while (told->empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Anything more would come within moments.
    const QDeadlineTimer settle(100);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *told;
}

TEST(SessionEndTest, TheEndOfTheSessionIsToldOnceInTheEventLoop)
{
    CatchSessionEnd();
    {
        QObject owner;
        EXPECT_EQ(Told(owner), (std::vector<std::vector<std::string>>{{system_testing::SessionEndName()}}));
    }
    // Gone with its owner: nothing more is told, and the program goes on.
    int calls = 0;
    {
        QObject owner;
        WatchSessionEnd(owner, [&calls](const std::vector<const char*>&) { ++calls; });
    }
    system_testing::EndTheSession();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace vorlund::platform
