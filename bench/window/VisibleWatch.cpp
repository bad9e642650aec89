// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Watches the X server while it starts a program, and reports when that program's window became visible and
// when its first frame reached the screen, in milliseconds from just before the program was started:
//
//   window_visible_watch TITLE PROGRAM [ARGUMENTS...]
//
// "Visible" is the moment the server maps the top-level window titled TITLE, so that it becomes viewable (what
// `xdotool search --onlyvisible` checks, without the latency of polling for it). "First frame" is the first
// drawing into that window after it was mapped, reported by the DAMAGE extension. Prints one line
//
//   pid=<pid> visible_ms=<ms> first_frame_ms=<ms>
//
// and leaves the program running, its standard output joined to standard error. Exits 1 (stopping the program) when no
// such window is drawn within 20 s.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window)
{
    for (xcb_atom_t type : {XCB_ATOM_STRING, XCB_ATOM_ANY}) {
        const TReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, type, 0, 256),
                                   nullptr),
            &std::free);
        if (reply && reply->value_len > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const TReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "window_visible_watch: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "window_visible_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    // A round trip, so that the server watches the root window before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const TClock::time_point start = TClock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        close(xcb_get_file_descriptor(connection));
        // The report goes to standard output alone: a caller that reads it must not wait for the program too.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    // Every new top-level window gets a damage record at once, so that no drawing after its mapping is missed.
    std::set<xcb_window_t> watched;
    xcb_window_t window = XCB_NONE;
    double visible = -1;
    double firstFrame = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (firstFrame < 0 && MillisecondsSince(start) < 20000 && !xcb_connection_has_error(connection)) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (watched.insert(created->window).second) // errors for input-only windows are simply skipped
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY && visible < 0) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const double at = MillisecondsSince(start);
            if (WindowTitle(connection, mapped->window) == title && IsViewable(connection, mapped->window)) {
                window = mapped->window;
                visible = at;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && visible >= 0) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (drawn->drawable == window)
                firstFrame = MillisecondsSince(start);
        }
        std::free(event);
    }
    xcb_disconnect(connection);

    if (firstFrame < 0) {
        std::fprintf(stderr, "window_visible_watch: no window \"%s\" was drawn within 20 s\n", title.c_str());
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::printf("pid=%d visible_ms=%.1f first_frame_ms=%.1f\n", static_cast<int>(pid), visible, firstFrame);
    return 0;
}
