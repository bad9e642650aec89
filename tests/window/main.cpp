// One QApplication for the whole run of the main-window tests, with the fonts the program registers.
#include "ui/render/BoardFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the leak check at exit is off for this program only: LeakSanitizer's own thread
// tracer crashes here on a dynamic-TLS block it cannot read once the whole window with its fonts has run
// (a fault of the sanitizer runtime, not a leak). Address and undefined-behaviour checks stay on.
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorlund::EnsureTahoma(QStringLiteral(VORLUND_FONT_DIR));
    return RUN_ALL_TESTS();
}
