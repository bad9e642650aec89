// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Closes a running program's window as a window manager's close button does and times the program's end:
//
//   window_close_timer WINDOW-ID PID
//
// Sends WM_DELETE_WINDOW to the window, then waits for the process PID (any process, not only a child) to end.
// Prints one line, "close_to_exit_ms=<ms>", the time from just before the request was sent to the process's end
// as the kernel reports it (its process descriptor turns readable). Exits 1 when it has not ended within 20 s.
#include "support/CloseRequest.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID PID\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto pid = static_cast<pid_t>(std::strtol(argv[2], nullptr, 10));
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        std::perror("window_close_timer: pidfd_open");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_close_timer: cannot open the display\n");
        return 2;
    }
    XEvent event = CloseRequest(display, window);

    const auto start = std::chrono::steady_clock::now();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    pollfd ended{process, POLLIN, 0};
    const int ready = poll(&ended, 1, 20000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    XCloseDisplay(display);
    if (ready != 1) {
        std::fprintf(stderr, "window_close_timer: process %d has not ended 20 s after the close request\n",
                     static_cast<int>(pid));
        return 1;
    }
    std::printf("close_to_exit_ms=%.1f\n", ms);
    return 0;
}
