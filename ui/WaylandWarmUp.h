// On Wayland, the graphics libraries Qt's window system plug-in loads before the first frame are loaded ahead,
// on a worker thread, while the application object is made.
#pragma once

#include <string_view>
#include <thread>

namespace vorlund {

// Whether Qt is going to open a Wayland connection, read as Qt picks its window system: the -platform
// argument, else QT_QPA_PLATFORM, else XDG_SESSION_TYPE; the first of a ';'-separated list is tried first.
// Empty views stand for unset variables.
bool WaylandPlatformLikely(std::string_view platformArgument, std::string_view qpaPlatform,
                           std::string_view sessionType);

// Started at the very top of the program, before the application object: when Wayland is likely, a worker
// thread opens the system's EGL library and initialises a display of its own (Mesa's surfaceless platform, no
// window-system connection), so that the driver and its code generator are loaded and relocated by the time
// Qt's Wayland plug-in initialises EGL for its own display on the main thread. The worker never touches Qt;
// the display stays initialised, so that the driver stays loaded. Joined when this object goes.
class TWaylandWarmUp {
public:
    TWaylandWarmUp(int argc, char** argv);
    ~TWaylandWarmUp();
    TWaylandWarmUp(const TWaylandWarmUp&) = delete;
    TWaylandWarmUp& operator=(const TWaylandWarmUp&) = delete;

private:
    std::thread Worker;
};

} // namespace vorlund
