#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# A screen reader's view of play by keys: the game in a private X server with an accessibility bus of its own (a
# private session bus and at-spi2-core), key presses from xdotool, and a listener on python3-pyatspi that checks
# the grids, the focus events as the cursor moves, the placing feedback and the outcome of every shot
# (atspi_play.py): a whole match against the computer, won, then, the game started again, a whole hot-seat match.
# The match against the computer runs the game's windows in a program that notes the computer's fleet for the
# test player (vorlund_fleet_note), who sinks it after the computer's first turn. Orca itself runs beside it when
# installed, at its default settings in a Russian locale, speaking through a private speech-dispatcher (espeak-ng
# into a private PulseAudio null sink); its debug log must show what it spoke: one cell per move within 25
# characters, each notice once, nothing of the message label that restates a shot, the battle's first Space told,
# each hand-over once and landing on the cell within 35 characters and 3 s of «МИМО», both placers of the hot
# seat, the keys that play once per run by themselves and once asked for, a row read by F4, each result once and
# again by F2, no grid named on the way and no nameless pane on the way back from a dialog; and the speech server's
# log what the synthesiser got: the keys line heard to its end in each run, and no sign read out as a word in what
# the game words (orca_speech.py).
# Usage: atspi-keyboard.sh <folder of the built game> <vorlund_fleet_note>
source "$(dirname "$0")/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$(dirname "$0")/../sound/pulse-server.sh"

GAME_DIR=$1
FLEET_NOTE_GAME=$2
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

require_tools dbus-daemon dbus-send
[ -x "$BUS_LAUNCHER" ] || skip "at-spi2-core is not installed"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

# shellcheck source=tests/desktop/accessibility-session.sh
source "$(dirname "$0")/accessibility-session.sh"
# end_session reports the test's status, so it is handed on past the session's own ends.
trap 'status=$?; set +e; end_accessibility_session; stop_pulse_server; (exit $status); end_session' EXIT

start_x_server
start_accessibility_session

ORCA_LOG="$SESSION_DIR/orca-debug.log"
ORCA=""
if command -v orca >/dev/null && command -v speech-dispatcher >/dev/null && command -v pulseaudio >/dev/null &&
    start_pulse_server "$SESSION_DIR/pulse"; then
    ORCA=$(command -v orca)
    # Orca waits on its speech server: one of the session's own, speaking into the null sink, never one Orca
    # spawns with the machine's sound output. Its log shows each text as the synthesiser got it, the punctuation
    # put into words.
    start_speech_server texts
    # A Russian-speaking player, Orca at its default settings (an empty settings folder).
    start_orca "$ORCA_LOG" LANG=ru_RU.UTF-8 LANGUAGE=ru
fi

GAME_LOG="$SESSION_DIR/game.log"
FLEET_NOTE="$SESSION_DIR/computer-fleet.txt"
# The game itself, or (with an argument) its windows with the note of the computer's fleet.
start_accessible_game() {
    local game=("$GAME_DIR/vorlund")
    [ -z "${1:-}" ] || game=("$FLEET_NOTE_GAME" "$GAME_DIR" "$FLEET_NOTE")
    env "$GAME_MARK" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        "${game[@]}" >>"$GAME_LOG" 2>&1 &
    GAME_PID=$!
    wait_for_window "Vorlund 1.0" >/dev/null
}

# Orca writes its log through a buffer: it is complete once Orca has ended. VORLUND_ORCA_LOG_COPY keeps it for a
# look by hand, VORLUND_SPEECHD_LOG_COPY the speech server's, which is complete once the session has ended.
SPEECHD_LOG="$SESSION_DIR/speech-dispatcher.log"
end_orca() {
    [ -n "$ORCA" ] || return 0
    stop_orca
    end_accessibility_session
    if [ -n "${VORLUND_ORCA_LOG_COPY:-}" ]; then cp "$ORCA_LOG" "$VORLUND_ORCA_LOG_COPY"; fi
    if [ -n "${VORLUND_SPEECHD_LOG_COPY:-}" ]; then cp "$SPEECHD_LOG" "$VORLUND_SPEECHD_LOG_COPY"; fi
}

[ -x "$FLEET_NOTE_GAME" ] || fail "the game with the fleet note is not built: $FLEET_NOTE_GAME"
# A whole match against the computer, then (the game started again) a whole hot-seat match; where Orca's log stood
# between the two tells its parts apart.
HOT_SEAT_FROM=0
for match in vs-computer hot-seat; do
    if [ "$match" = vs-computer ]; then
        start_accessible_game with-fleet-note
    else
        HOT_SEAT_FROM=$(stat -c %s "$ORCA_LOG" 2>/dev/null || echo 0)
        start_accessible_game
    fi
    played=0
    orca_log=()
    [ -z "$ORCA" ] || orca_log=(VORLUND_ORCA_LOG="$ORCA_LOG" VORLUND_ORCA_LOG_FROM="$HOT_SEAT_FROM"
        VORLUND_SPEECHD_LOG="$SPEECHD_LOG")
    env "${orca_log[@]}" "$PYTHON" "$HERE/atspi_play.py" "$SESSION_DIR/atspi-$match.jsonl" "$match" "$FLEET_NOTE" \
        2> >(grep -v 'dbind-WARNING\|^$' >&2 || true) || played=$?
    [ "$played" = 0 ] || { end_orca; fail "the screen reader's view is wrong ($match, events above)"; }
    expect_clean_exit 10
done

if [ -n "$ORCA" ]; then
    end_orca
    "$PYTHON" "$HERE/orca_speech.py" "$ORCA_LOG" "$HOT_SEAT_FROM" "$SPEECHD_LOG" ||
        fail "Orca did not speak as a blind player needs (above)"
else
    echo "Orca, speech-dispatcher or PulseAudio is not installed: the listener alone checked what a reader receives"
fi
