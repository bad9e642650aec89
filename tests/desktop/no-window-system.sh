#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Starts the game where no window system can be opened (no X display, a Wayland socket that does not exist): it
# must end with exit code 1, not an abort, and leave Qt's own reason on standard error.
# Usage: no-window-system.sh GAME-FOLDER
set -Eeuo pipefail
# A command that ends the script through `set -e` names itself and its line.
trap 'error_status=$?; [ "$BASH_SUBSHELL" != 0 ] || echo "FAIL: \"$BASH_COMMAND\" ended with status $error_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

game=${1:?usage: no-window-system.sh GAME-FOLDER}/vorlund
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vorlund-nowindow.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

failures=0
# The platform asked for, and the reason Qt gives when it cannot open it.
while IFS='|' read -r platform reason; do
    status=0
    env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-socket \
        QT_QPA_PLATFORM="$platform" "$game" >"$runtime/out" 2>"$runtime/err" || status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL: on $platform the game ended with exit code $status, not 1" >&2
        failures=$((failures + 1))
    fi
    if ! grep -qF "$reason" "$runtime/err"; then
        echo "FAIL: on $platform Qt's reason \"$reason\" is not on standard error:" >&2
        cat "$runtime/err" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
xcb|qt.qpa.xcb: could not connect to display
wayland|Failed to create wl_display
wayland;xcb|Could not load the Qt platform plugin "xcb"
CASES
[ "$failures" -eq 0 ] || exit 1
echo "without a window system the game ends with exit code 1 and Qt's reason"
