#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# How fast an effect answers a click: the built game on a virtual X screen with a sound server of its own
# (null sink; SOUND_SERVER=pulseaudio, the default, or pipewire), placing ships with "Звук выстрела" on and
# "Звук моря" off; effect_latency_probe presses a grid cell CLICKS times (default 36) and starts paplay of the
# same set.wav as often, records the sink's monitor and prints the median and 90th percentile from the press (or
# the paplay start) to the effect's first sample at the sink. The probe explains how the clocks are put side by
# side. Then how long the close takes: the game started CLOSES times (default 10) and its window closed half a
# second after it shows, with nothing listening to the sink (an idle null sink), from WM_DELETE_WINDOW to the
# end of the process.
# Usage: bash scripts/sound-latency-figures.sh [BUILD]   (needs xvfb, xdotool, imagemagick, pulseaudio or pipewire)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
case "$BUILD" in /*) ;; *) BUILD="$top/$BUILD" ;; esac
CLICKS=${CLICKS:-36}
CLOSES=${CLOSES:-10}
SOUND_SERVER=${SOUND_SERVER:-pulseaudio}
PROBE="$BUILD/bench/sound/effect_latency_probe"
export WM_CLOSE="$BUILD/tests/desktop/vorlund_wm_close"
TEST_NAME=sound-latency

for tool in Xvfb xdotool import "${SOUND_SERVER/pipewire/pipewire-pulse}" pactl parec paplay; do
    command -v "$tool" >/dev/null 2>&1 || { echo "sound-latency-figures: $tool is missing, skipped"; exit 0; }
done
for file in "$PROBE" "$WM_CLOSE" "$BUILD/game/vorlund"; do
    [ -x "$file" ] || { echo "sound-latency-figures: $file is not built, skipped"; exit 0; }
done

# shellcheck source=tests/desktop/xsession.sh
source "$top/tests/desktop/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$top/tests/sound/pulse-server.sh"
# shellcheck source=tests/sound/pipewire-server.sh
source "$top/tests/sound/pipewire-server.sh"
if [ "$SOUND_SERVER" = pipewire ]; then
    trap 'stop_pipewire_server; end_session' EXIT
    start_pipewire_server "$SESSION_DIR/pipewire" || fail "the PipeWire server did not start"
    pulse_ctl() { pipewire_env pactl "$@"; }
else
    trap 'stop_pulse_server; end_session' EXIT
    start_pulse_server "$SESSION_DIR/pulse" || fail "the PulseAudio server did not start"
fi
echo "sound server: $SOUND_SERVER"

cp -r "$BUILD/game" "$SESSION_DIR/game"
printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n' \
    >"$SESSION_DIR/game/Vorlund.ini"
start_x_server
start_game "$SESSION_DIR/game/vorlund"
main=$(wait_for_window "Vorlund 1.0")
# The sound module has opened the device once the game's stream is on the server.
for _ in $(seq 200); do
    [ -n "$(pulse_ctl list short sink-inputs 2>/dev/null)" ] && break
    sleep 0.05
done
[ -n "$(pulse_ctl list short sink-inputs 2>/dev/null)" ] || fail "the game opened no sound stream"
wait_until_still 1 30
screenshot start
locate_drawing_area "$SHOT"

# "Новая игра", then the dialog's start button: a game against the computer, placing ships.
click_at "$(button_centre 822 528)"
dialog=$(wait_for_window "Новая игра")
window_geometry "$dialog"
wait_until_still 1 10
click_at $((WIN_X + 76 + 96)) $((WIN_Y + 206 + 20))
wait_until_gone "Новая игра"
sleep 0.5

# Four cells far apart, each pressed an even number of times in all: every press places or removes a ship
# cell, and each plays set.wav.
points=""
for cell in "2 2" "9 2" "2 9" "9 9"; do
    # shellcheck disable=SC2086 # "column row" is two arguments
    points="$points $(left_cell_centre $cell)"
done
# shellcheck disable=SC2086
"$PROBE" "$PULSE_SINK.monitor" "$SESSION_DIR/game/Sys/set.wav" "$CLICKS" $points
close_window "$main"
expect_clean_exit 10

closes=()
for _ in $(seq "$CLOSES"); do
    start_game "$SESSION_DIR/game/vorlund"
    main=$(wait_for_window "Vorlund 1.0")
    sleep 0.5
    started=$(date +%s%N)
    close_window "$main"
    while game_running; do sleep 0.005; done
    closes+=($((($(date +%s%N) - started) / 1000000)))
    expect_clean_exit 10
done
mapfile -t closes < <(printf '%s\n' "${closes[@]}" | sort -n)
echo "close to exit, window closed 0.5 s after it shows, idle sink ($CLOSES runs): median ${closes[$((CLOSES / 2))]} ms, max ${closes[$((CLOSES - 1))]} ms"
