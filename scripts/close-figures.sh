#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Close-to-exit figures of the built game on a virtual X screen: RUNS starts (default 30) with both sound options
# on, the sea playing into a private PulseAudio server's null sink, and RUNS with both off; each time the window
# is closed as a window manager's close button does (WM_DELETE_WINDOW), and the time from that request to the
# end of the process is taken (window_close_timer). Prints the median and the 99th percentile of each, and how many
# closes left the sound thread behind, with the game's vorlund.sound line of each (the only category turned on).
# Usage: sh scripts/close-figures.sh [BUILD]    (needs xvfb, xdotool, pulseaudio and pulseaudio-utils)
set -eu
BUILD=${1:-build}
RUNS=${RUNS:-30}
GAME_DIR=${GAME_DIR:-$BUILD/game}
TIMER="$BUILD/bench/window/window_close_timer"
TITLE="Vorlund 1.0"

for tool in Xvfb xdotool pulseaudio pactl parec; do
    command -v "$tool" >/dev/null 2>&1 || { echo "close-figures: $tool is missing, skipped"; exit 0; }
done
[ -x "$GAME_DIR/vorlund" ] && [ -x "$TIMER" ] || { echo "close-figures: the game or the timer is not built, skipped"; exit 0; }

SCRIPT_NAME=close-figures
. "$(dirname "$0")/xvfb-session.sh"
# shellcheck source=tests/sound/pulse-server.sh
. "$(dirname "$0")/../tests/sound/pulse-server.sh"
recorder=""
# The X server's cleanup, and the sound server's and the recorder's too.
trap 'kill "$recorder" 2>/dev/null || true; stop_pulse_server; cleanup' EXIT
trap 'exit 1' INT TERM

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
start_pulse_server "$work/pulse" || { echo "close-figures: the PulseAudio server did not start" >&2; exit 1; }
# A listener on the sink's monitor makes the null sink play in short blocks, as a sound card does.
parec --device="$PULSE_SINK.monitor" --latency-msec=10 >/dev/null 2>&1 &
recorder=$!
# Only once it is connected: before that, the null sink plays a new stream in blocks of up to two seconds.
tries=0
until [ -n "$(pulse_ctl list short source-outputs 2>/dev/null)" ] || [ "$tries" -ge 100 ]; do
    tries=$((tries + 1))
    sleep 0.05
done

for sounds in on off; do
    cp -r "$GAME_DIR" "$work/game-$sounds"
    value=$([ "$sounds" = on ] && echo TRUE || echo FALSE)
    printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=%s\nCheckBoxSound2_Checked=%s\n' "$value" "$value" \
        >"$work/game-$sounds/Vorlund.ini"
    : >"$work/close-$sounds"
    : >"$work/abandoned-$sounds"
done

# percentile FRACTION < samples: nearest rank, as the benchmarks' own Percentile.
percentile() {
    sort -n | awk -v f="$1" '{ v[NR] = $1 } END { if (NR == 0) { print "n/a"; exit } r = int(f * (NR - 1) + 0.5) + 1; print v[r] }'
}

# One start and close; the time goes to close-SOUNDS.
close_once() {
    sounds=$1
    QT_LOGGING_RULES="vorlund.sound=true" "$work/game-$sounds/vorlund" >"$work/game.log" 2>&1 &
    game_pid=$!
    window=""
    tries=0
    until window=$(xdotool search --onlyvisible --pid "$game_pid" --name "^$TITLE\$" 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 1000 ] || { echo "close-figures: the window did not appear" >&2; exit 1; }
        sleep 0.01
    done
    if [ "$sounds" = on ]; then
        # Closed while the sea plays: the game's stream is on the sound server.
        tries=0
        until [ -n "$(pulse_ctl list short sink-inputs 2>/dev/null)" ]; do
            tries=$((tries + 1))
            [ "$tries" -le 500 ] || { echo "close-figures: the game opened no sound stream" >&2; exit 1; }
            sleep 0.02
        done
    fi
    sleep 0.5
    "$TIMER" "$window" "$game_pid" | sed -n 's/^close_to_exit_ms=//p' >>"$work/close-$sounds"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || { echo "close-figures: the game ended with $status" >&2; exit 1; }
    grep -o 'the sound thread did not end within.*' "$work/game.log" >>"$work/abandoned-$sounds" || true
}

run=1
while [ "$run" -le "$RUNS" ]; do
    # Taking turns, so that both meet the same load on the machine.
    close_once on
    close_once off
    run=$((run + 1))
done
echo "close request (WM_DELETE_WINDOW) to the end of the process, $RUNS closes each:"
for sounds in on off; do
    echo "  sounds $sounds: median $(percentile 0.5 <"$work/close-$sounds") ms, p99 $(percentile 0.99 <"$work/close-$sounds") ms, sound thread left behind $(wc -l <"$work/abandoned-$sounds") times   (runs: $(tr '\n' ' ' <"$work/close-$sounds"))"
    sed 's/^/    left behind: /' "$work/abandoned-$sounds"
done
