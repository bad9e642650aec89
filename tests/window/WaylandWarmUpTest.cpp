// The graphics warm-up runs exactly when Qt is going to try Wayland first: the -platform argument wins over
// QT_QPA_PLATFORM, which wins over the session type, and only the first entry of a list counts.
#include "ui/WaylandWarmUp.h"

#include <gtest/gtest.h>

namespace vorlund {
namespace {

struct TPlatformCase {
    const char* argument;
    const char* qpaPlatform;
    const char* sessionType;
    bool wayland;
};

TEST(WaylandWarmUp, StartsOnlyWhenQtTriesWaylandFirst)
{
    const TPlatformCase cases[] = {
        {"", "", "wayland", true},
        {"", "", "x11", false},
        {"", "", "", false},
        {"", "wayland", "x11", true},
        {"", "wayland-egl", "", true},
        {"", "xcb", "wayland", false},
        {"", "offscreen", "wayland", false},
        {"", "wayland;xcb", "", true},
        {"", "xcb;wayland", "wayland", false},
        {"xcb", "wayland", "wayland", false},
        {"wayland", "xcb", "x11", true},
    };
    for (const TPlatformCase& c : cases)
        EXPECT_EQ(WaylandPlatformLikely(c.argument, c.qpaPlatform, c.sessionType), c.wayland)
            << "argument '" << c.argument << "', QT_QPA_PLATFORM '" << c.qpaPlatform << "', XDG_SESSION_TYPE '"
            << c.sessionType << "'";
}

} // namespace
} // namespace vorlund
