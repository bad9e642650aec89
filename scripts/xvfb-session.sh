# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Sourced by the scripts that run the game on a virtual X screen: a private Xvfb (scripts/x-server.sh), a work
# folder, and a clean end that stops the game ($game_pid) and the server. The caller sets SCRIPT_NAME first.
. "$(dirname "$0")/x-server.sh"

work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    x_server_stop
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

x_server_start "$work" 1280x800x24 || { echo "$SCRIPT_NAME: Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
