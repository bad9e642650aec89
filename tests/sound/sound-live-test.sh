#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Hears the game's sounds without a sound card: starts a sound server of its own with a null sink, lets the driver
# play the sounds through the real back end while it records the sink's monitor, and checks what it heard.
#
#   sound-live-test.sh DRIVER APP_DIR SERVER MODE
#
# SERVER is "pulseaudio" or "pipewire" (pipewire, WirePlumber and pipewire-pulse). MODE "playback" checks each
# recorded stretch with `sox stat`: the loud ones must be clearly audible, the quiet ones silent. MODE "server"
# restarts the sound server when the driver asks, then freezes it (SIGSTOP) and checks that the driver exits
# within a few seconds of starting its shutdown (SOUND_EXIT_BOUND); without the fix it waits for ever.
#
# MODE "exits" starts the driver SOUND_EXITS times (default 300), each one playing and then shutting down beside
# the server frozen (SIGSTOP) at its end; the server is resumed after each exit. Every exit code must be 0 with
# nothing printed on standard error (no sanitizer report, no crash); the sound thread must have been left behind
# in at least one of them.
#
# Exits 77 (skipped) when a tool the chosen server or the check needs is not installed.
set -Eeu
# A command that ends the script through `set -e` names itself and its line.
trap 'error_status=$?; [ "$BASH_SUBSHELL" != 0 ] || echo "FAIL: \"$BASH_COMMAND\" ended with status $error_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

driver=$1
appdir=$2
server=$3
mode=$4

case "$server" in
pulseaudio) tools="pulseaudio pactl parec" ;;
pipewire) tools="pipewire wireplumber pipewire-pulse dbus-daemon pactl parec" ;;
*) echo "unknown server $server" >&2; exit 2 ;;
esac
[ "$mode" = playback ] && tools="$tools sox"
for tool in $tools; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: '$tool' is not installed; see scripts/install-deps.sh"
        exit 77
    fi
done

work=$(mktemp -d)
# shellcheck source=tests/sound/pulse-server.sh
. "$(dirname "$0")/pulse-server.sh"
# shellcheck source=tests/sound/pipewire-server.sh
. "$(dirname "$0")/pipewire-server.sh"
driver_pid=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    [ -z "$driver_pid" ] || kill -KILL "$driver_pid" 2>/dev/null || true
    if [ "$server" = pulseaudio ]; then stop_pulse_server; else stop_pipewire_server; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The server and its clients keep everything in the temporary folder: runtime files, cookie, configuration.
mkdir -p "$work/out"
export XDG_RUNTIME_DIR="$work/server/run" HOME="$work/server/home" XDG_CONFIG_HOME="$work/server/home/.config"
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [ "$server" = pulseaudio ]; then
    start_pulse_server "$work/server" || { echo "FAILED: the PulseAudio server did not start" >&2; exit 1; }
else
    start_pipewire_server "$work/server" || { echo "FAILED: the PipeWire server did not start" >&2; exit 1; }
fi
monitor="$PULSE_SINK.monitor"

if [ "$mode" = exits ]; then
    exits=${SOUND_EXITS:-300}
    left=0
    started=$(date +%s)
    for cycle in $(seq "$exits"); do
        status=0
        # A different moment of the device's opening for each exit: 0 to 90 ms after the module has loaded.
        "$driver" exit "$appdir" $((cycle % 4 * 30)) "$PULSE_SERVER_PID" >"$work/out/said" 2>"$work/out/errors" ||
            status=$?
        kill -CONT "$PULSE_SERVER_PID"
        if [ "$status" -ne 0 ] || [ -s "$work/out/errors" ]; then
            echo "FAILED: exit $cycle of $exits beside a frozen server: exit code $status, and printed:" >&2
            head -n 40 "$work/out/errors" >&2
            exit 1
        fi
        grep -q "left behind" "$work/out/said" && left=$((left + 1))
    done
    echo "$exits exits beside a frozen server in $(($(date +%s) - started)) s, every exit code 0, nothing printed;" \
        "the sound thread left behind in $left"
    [ "$left" -gt 0 ] || { echo "FAILED: the sound thread was never left behind: the server did not hold it" >&2; exit 1; }
    exit 0
fi

if [ "$mode" = server ]; then
    out="$work/out"
    "$driver" server "$appdir" "$out" "$monitor" &
    driver_pid=$!
    closing_ticks=0
    while kill -0 "$driver_pid" 2>/dev/null; do
        if [ -e "$out/restart" ] && [ ! -e "$out/restart.done" ]; then
            echo "restarting the $server server"
            if [ "$server" = pulseaudio ]; then restart_pulse_server; else restart_pipewire_pulse; fi
            touch "$out/restart.done"
        fi
        if [ -e "$out/freeze" ] && [ ! -e "$out/freeze.done" ]; then
            echo "freezing the $server server"
            kill -STOP "$PULSE_SERVER_PID"
            touch "$out/freeze.done"
        fi
        if [ -e "$out/closing" ]; then
            closing_ticks=$((closing_ticks + 1))
            if [ "$closing_ticks" -gt "${SOUND_EXIT_BOUND:-50}" ]; then
                echo "FAILED: the driver has not exited 5 s after its sound shutdown began (server frozen)" >&2
                exit 1
            fi
        fi
        sleep 0.1
    done
    status=0
    wait "$driver_pid" || status=$?
    driver_pid=""
    [ -e "$out/closing" ] || { echo "FAILED: the driver ended before its shutdown (exit $status)" >&2; exit 1; }
    echo "driver exited with $status, $((closing_ticks * 100)) ms or less after its shutdown began"
    exit "$status"
fi

"$driver" playback "$appdir" "$work/out" "$monitor"

failed=0
count=0
for stretch in "$work"/out/*.raw; do
    [ -e "$stretch" ] || break
    count=$((count + 1))
    name=$(basename "$stretch" .raw)
    figures=$(sox -t raw -r 22050 -e signed-integer -b 16 -c 1 "$stretch" -n stat 2>&1)
    rms=$(echo "$figures" | awk '/^RMS +amplitude/ { print $3 }')
    peak=$(echo "$figures" | awk '/^Maximum amplitude/ { print $3 }')
    case "$name" in
    *.loud) verdict=$(awk -v r="$rms" 'BEGIN { print (r > 0.01 ? "ok" : "FAILED: not heard") }') ;;
    *.quiet) verdict=$(awk -v r="$rms" 'BEGIN { print (r < 0.001 ? "ok" : "FAILED: not silent") }') ;;
    *) verdict="FAILED: unknown kind" ;;
    esac
    printf '%-40s RMS %-9s peak %-9s %s\n' "$name" "$rms" "$peak" "$verdict"
    case "$verdict" in ok) ;; *) failed=1 ;; esac
done
if [ "$count" -lt 15 ]; then
    echo "FAILED: the driver left $count stretches, not 15" >&2
    exit 1
fi
exit "$failed"
