// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The entry of every Qt test program: one QApplication for the whole run, on the offscreen platform unless told
// otherwise, with no session bus and the fonts the game registers from beside its executable.
#include "ui/render/BoardFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the leak check at exit is off for these programs: LeakSanitizer's own thread tracer
// crashes on a dynamic-TLS block it cannot read once a whole window with its fonts has run (a fault of the
// sanitizer runtime, not a leak). Address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no application and no display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // CTest sets the offscreen platform too; these keep a program started by hand off the screen and the bus.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication app(argc, argv);
    vorlund::EnsureTahoma(QStringLiteral(VORLUND_FONT_DIR));
    return RUN_ALL_TESTS();
}
