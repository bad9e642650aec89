#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Prints the keyboard cursor's latency on a private virtual X screen: key press to the repainted cursor and to
# the accessibility focus event. Qt turns its accessibility on only with an accessibility bus to talk to, so a
# private session bus and at-spi2-core's bus are started for the run and stopped after it.
set -eu
BUILD=${1:-build}
SCRIPT_NAME=cursor-figures
bench="$BUILD/bench/window/window_cursor_latency"
[ -x "$bench" ] || { echo "$SCRIPT_NAME: $bench is not built" >&2; exit 1; }
if ! command -v Xvfb >/dev/null; then
    "$bench"
    exit 0
fi
. "$(dirname "$0")/xvfb-session.sh"
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-daemon >/dev/null; then
    "$bench"
    exit 0
fi
mkdir -m 700 "$work/runtime"
bus_pid=""
launcher_pid=""
stop_buses() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    cleanup
}
trap stop_buses EXIT INT TERM
dbus-daemon --session --fork --address="unix:path=$work/runtime/bus" --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid"
bus_pid=$(cat "$work/bus-pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime"
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
sleep 0.5
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench"
