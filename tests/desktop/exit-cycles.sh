#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Starts and closes the built game a hundred times in a real X server with a sound server running and both
# sound options on: each time the window shows, the sound device is open and the sea is playing when the
# window's close button is pressed, and the game must end with exit code 0, by itself, having printed
# nothing. Catches crashes of the program's teardown that come once in a few hundred closes.
# Usage: exit-cycles.sh GAME-FOLDER [CYCLES]
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$(dirname "$0")/../sound/pulse-server.sh"

game_folder=${1:?usage: exit-cycles.sh GAME-FOLDER [CYCLES]}
cycles=${2:-100}
require_tools cp pulseaudio pactl parec
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

recorder=""
trap '[ -z "$recorder" ] || kill "$recorder" 2>/dev/null; stop_pulse_server; end_session' EXIT
start_pulse_server "$SESSION_DIR/pulse" || fail "the PulseAudio server did not start"
# A recorder on the sink's monitor makes the null sink play in short blocks, as a sound card does. Without a
# listener the null sink renders a newly connected stream in blocks of up to two seconds, and closing a
# device in that time waits for the block to end: the game would still end with 0, only slower.
parec --device="$PULSE_SINK.monitor" --latency-msec=10 >/dev/null 2>&1 &
recorder=$!
for _ in $(seq 100); do
    [ -n "$(pulse_ctl list short source-outputs 2>/dev/null)" ] && break
    sleep 0.05
done

# A copy of the game's folder whose stored options turn both sounds on.
cp -r "$game_folder" "$SESSION_DIR/game"
printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n' \
    >"$SESSION_DIR/game/Vorlund.ini"

start_x_server
title="Vorlund 1.0"
started=$SECONDS
for cycle in $(seq "$cycles"); do
    start_game "$SESSION_DIR/game/vorlund"
    # The window first, then the game's stream on the sound server: the sound module is loaded after the
    # window shows, and its stream is the open device playing the sea.
    main=""
    for _ in $(seq 400); do
        main=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$main" ] && break
        game_running || fail "cycle $cycle: the game ended before its window showed"
        sleep 0.02
    done
    [ -n "$main" ] || fail "cycle $cycle: no window within 8 s"
    playing=false
    for _ in $(seq 400); do
        if [ -n "$(pulse_ctl list short sink-inputs 2>/dev/null)" ]; then
            playing=true
            break
        fi
        game_running || fail "cycle $cycle: the game ended before its sound started"
        sleep 0.02
    done
    $playing || fail "cycle $cycle: the game opened no sound stream within 8 s"
    close_window "$main"
    expect_clean_exit 10 || exit 1
    [ ! -s "$GAME_LOG" ] || fail "cycle $cycle: the game printed something"
done
echo "$cycles starts and closes with the sound device open, every exit code 0, in $((SECONDS - started)) s"
