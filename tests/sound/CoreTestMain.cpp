// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The entry of the sound back end's test program: one QCoreApplication for the whole run (the loader hands its
// result over through the event loop), and nothing of Qt's GUI, so that the program builds with the sound
// libraries alone (the ThreadSanitizer build makes only those).
#include "sound/LoadedSoundBackend.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QCoreApplication app(argc, argv);
    // Some tests leave a sound thread behind on purpose (a server that never answers): the program ends as the
    // game does then, with no exit-time teardown beside that thread.
    const int result = RUN_ALL_TESTS();
    vorlund::EndWithoutExitTimeTeardown(result);
    return result;
}
