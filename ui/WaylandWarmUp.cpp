#include "WaylandWarmUp.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vorlund {

namespace {

// The few EGL names used, called through the library opened at run time, so that the X11 start never loads it.
using TEglDisplay = void*;
using TGetPlatformDisplay = TEglDisplay (*)(unsigned int platform, void* nativeDisplay, const std::intptr_t* attributes);
using TInitialize = unsigned int (*)(TEglDisplay display, std::int32_t* major, std::int32_t* minor);
constexpr unsigned int PlatformSurfacelessMesa = 0x31DD;

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The value of Qt's -platform (or --platform) argument, the last one given; empty when there is none.
std::string_view PlatformArgument(int argc, char** argv)
{
    std::string_view platform;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] == '-' && argument[1] == '-')
            ++argument;
        if (std::strcmp(argument, "-platform") == 0)
            platform = argv[++i];
    }
    return platform;
}

void WarmUp()
{
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl)
        return;
    const auto getPlatformDisplay = reinterpret_cast<TGetPlatformDisplay>(dlsym(egl, "eglGetPlatformDisplay"));
    const auto initialize = reinterpret_cast<TInitialize>(dlsym(egl, "eglInitialize"));
    if (!getPlatformDisplay || !initialize)
        return;
    if (const TEglDisplay display = getPlatformDisplay(PlatformSurfacelessMesa, nullptr, nullptr)) {
        std::int32_t major = 0;
        std::int32_t minor = 0;
        initialize(display, &major, &minor);
    }
    // The library and the display are kept: terminating the display would unload the driver again.
}

} // namespace

bool WaylandPlatformLikely(std::string_view platformArgument, std::string_view qpaPlatform,
                           std::string_view sessionType)
{
    std::string_view platform = platformArgument;
    if (platform.empty())
        platform = qpaPlatform;
    if (platform.empty())
        return sessionType == "wayland";
    return platform.substr(0, platform.find(';')).starts_with("wayland");
}

TWaylandWarmUp::TWaylandWarmUp(int argc, char** argv)
{
    if (Environment("VORLUND_NO_WARM_UP") == "1")
        return;
    if (WaylandPlatformLikely(PlatformArgument(argc, argv), Environment("QT_QPA_PLATFORM"),
                              Environment("XDG_SESSION_TYPE")))
        Worker = std::thread(WarmUp);
}

TWaylandWarmUp::~TWaylandWarmUp()
{
    if (Worker.joinable())
        Worker.join();
}

} // namespace vorlund
