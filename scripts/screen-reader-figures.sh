#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# What a blind player hears: a whole match against the computer (or, with "hot-seat", a whole match of two
# players at one screen, both sides played by the same player) played by keys under Orca at its default
# settings, with a real synthesiser (speech-dispatcher and espeak-ng, Russian voice) speaking into a private
# PulseAudio null sink that is recorded. Prints per shot of the player the keys pressed and the characters Orca
# spoke, per cursor move the characters, and per turn of the computer the time until its last notice was heard
# beside the game's own time for that turn (bench/access/speech_figures.py explains the measures).
# Everything runs private: Xvfb, the session and accessibility buses, the sound server, speech-dispatcher, Orca
# (own HOME, no preferences) and the game (a copy with both sounds off and no sound device, so that only speech
# reaches the sink).
# Usage: bash scripts/screen-reader-figures.sh [BUILD] [vs-computer|hot-seat]   (needs xvfb, xdotool, orca, speech-dispatcher,
# espeak-ng, pulseaudio; VORLUND_BENCH_SEED fixes the player's choices, 17 unless given; VORLUND_BENCH_LISTEN the
# seconds the player spends hearing the computer's turns or the hand-overs out, 150 unless given). The logs stay in
# BUILD/screen-reader-figures (BUILD/screen-reader-figures-hot-seat).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
MODE=${2:-vs-computer}
case "$BUILD" in /*) ;; *) BUILD="$top/$BUILD" ;; esac
case "$MODE" in vs-computer) KEPT_NAME=screen-reader-figures ;; hot-seat) KEPT_NAME=screen-reader-figures-hot-seat ;;
*) echo "usage: $0 [BUILD] [vs-computer|hot-seat]" >&2; exit 2 ;; esac
PYTHON=/usr/bin/python3
SCRIPT_NAME=screen-reader-figures
TEST_NAME=$SCRIPT_NAME

for tool in Xvfb xdotool dbus-daemon orca speech-dispatcher espeak-ng pulseaudio pactl parec; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$SCRIPT_NAME: $tool is missing, skipped"; exit 0; }
done
[ -x "$BUILD/game/vorlund" ] || { echo "$SCRIPT_NAME: $BUILD/game/vorlund is not built, skipped"; exit 0; }

# shellcheck source=tests/desktop/xsession.sh
source "$top/tests/desktop/xsession.sh"
# shellcheck source=tests/desktop/accessibility-session.sh
source "$top/tests/desktop/accessibility-session.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$top/tests/sound/pulse-server.sh"
trap 'status=$?; set +e; end_accessibility_session; stop_pulse_server; (exit $status); end_session' EXIT

start_pulse_server "$SESSION_DIR/pulse" || fail "the PulseAudio server did not start"
start_x_server
start_accessibility_session

# speech-dispatcher with espeak-ng into the null sink, never spawned by Orca on its own; its log shows each text
# as the synthesiser got it, the punctuation put into words.
start_speech_server texts

# The sink's monitor, stamped block by block while the match runs.
AUDIO_LOG="$SESSION_DIR/audio.tsv"
env "$BUS_MARK" "$PYTHON" "$top/bench/access/sink_levels.py" "$PULSE_SINK.monitor" "$AUDIO_LOG" &

# A Russian-speaking player: Orca takes its own language and the voice's from the locale (compiled for the
# session when the machine lacks it, see start_orca).
start_orca "$SESSION_DIR/orca-debug.log" LANG=ru_RU.UTF-8 LANGUAGE=ru PYTHONFAULTHANDLER=1

cp -r "$BUILD/game" "$SESSION_DIR/game"
printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=FALSE\n' \
    >"$SESSION_DIR/game/Vorlund.ini"
GAME_LOG="$SESSION_DIR/game.log"
# Its sound goes nowhere (SDL's dummy driver): only speech reaches the sink.
env "$GAME_MARK" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 SDL_AUDIODRIVER=dummy \
    "$SESSION_DIR/game/vorlund" >"$GAME_LOG" 2>&1 &
GAME_PID=$!
wait_for_window "Vorlund 1.0" >/dev/null

PLAY_LOG="$SESSION_DIR/play.jsonl"
"$PYTHON" "$top/bench/access/play_match.py" "$PLAY_LOG" "$AUDIO_LOG" "$SESSION_DIR/orca-debug.log" "$ORCA_PID" \
    "${VORLUND_BENCH_SEED:-17}" "$MODE" \
    2> >(grep -v 'dbind-WARNING\|^$' >&2) || {
    stop_orca
    mkdir -p "$BUILD/$KEPT_NAME" && cp "$SESSION_DIR"/*.log "$SESSION_DIR"/*.jsonl "$SESSION_DIR"/*.out "$BUILD/$KEPT_NAME/"
    fail "the scripted match did not finish"
}
expect_clean_exit 10
stop_orca
# The logs stay beside the build for a look afterwards.
kept="$BUILD/$KEPT_NAME"
rm -rf "$kept"
mkdir -p "$kept"
end_accessibility_session # speech-dispatcher writes the last of its log as it ends
cp "$PLAY_LOG" "$SESSION_DIR/orca-debug.log" "$AUDIO_LOG" "$SESSION_DIR/speech-dispatcher.log" "$kept/"
"$PYTHON" "$top/bench/access/speech_figures.py" "$PLAY_LOG" "$SESSION_DIR/orca-debug.log" "$AUDIO_LOG" \
    "$SESSION_DIR/speech-dispatcher.log"
