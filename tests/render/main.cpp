// Test entry: one QGuiApplication for the whole run, as fonts and painting need it, with the game's Tahoma.
#include "ui/render/BoardFonts.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no application and no display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    vorlund::EnsureTahoma(QStringLiteral(VORLUND_FONT_DIR));
    return RUN_ALL_TESTS();
}
