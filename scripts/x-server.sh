# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The one way the tests and scripts start a virtual X screen: a private Xvfb on a display number it picks itself
# (-displayfd), so that runs side by side never collide. Sourced by sh and bash scripts alike.

# x_server_start FOLDER SCREEN: starts Xvfb with one screen of SCREEN (e.g. 1280x800x24), keeping its log and the
# display it chose in FOLDER; sets X_SERVER_PID and exports DISPLAY. Returns 1, with the server's log on stderr,
# when the server does not come up.
x_server_start() {
    x_display_file="$1/x-display"
    : >"$x_display_file"
    # -noreset: an X server that resets whenever its last client leaves holds the next connection for ~70 ms,
    # which would make every short-lived client (xdotool polls, the game itself) look slow. A desktop never resets.
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset 3>"$x_display_file" >"$1/xvfb.log" 2>&1 &
    X_SERVER_PID=$!
    x_tries=0
    until [ -s "$x_display_file" ]; do
        if ! kill -0 "$X_SERVER_PID" 2>/dev/null || [ "$x_tries" -ge 100 ]; then
            echo "Xvfb did not start:" >&2
            cat "$1/xvfb.log" >&2
            return 1
        fi
        x_tries=$((x_tries + 1))
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$x_display_file")"
    export DISPLAY
}

# x_server_stop: stops the server that x_server_start started, if any.
x_server_stop() {
    if [ -n "${X_SERVER_PID:-}" ]; then
        kill "$X_SERVER_PID" 2>/dev/null || true
        wait "$X_SERVER_PID" 2>/dev/null || true
        X_SERVER_PID=""
    fi
}
