#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# What the game tells in its logging categories, on a table of cases met in a real X server with a private sound
# server: each case runs once with QT_LOGGING_RULES="vorlund.*=true", when the game must print the case's lines,
# and once without rules, when it must print nothing at all, whatever happens (the X server dying included). No one
# listens to the server's null sink, which then plays in blocks of up to two seconds: a healthy server whose next
# request for sound may be far off, which must never hold the close up so long that the sound thread is left behind
# (a close that ends the sound thread tells so in vorlund.sound).
# Usage: diagnostics.sh GAME-FOLDER
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$(dirname "$0")/../sound/pulse-server.sh"

game_folder=${1:?usage: diagnostics.sh GAME-FOLDER}
require_tools cp pulseaudio pactl
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

trap 'stop_pulse_server; end_session' EXIT
start_pulse_server "$SESSION_DIR/pulse" || fail "the PulseAudio server did not start"
game="$SESSION_DIR/game"
settings="$game/Vorlund.ini"

# Each case: NAME|what is changed in the game's copy|what the player does|the exit code|the lines told, split by ";"
# ($game stands for the game's folder).
readonly ENDED='vorlund.sound: the sound thread has ended on its normal path'
cases=(
    "a close with the sounds on|:|close|0|$ENDED"
    "sea file missing|rm $game/Sys/fon1.wav|close|0|vorlund.sound: sound file skipped: $game/Sys/fon1.wav: missing"
    "effect missing|rm $game/Sys/set.wav|place a ship cell, then close|0|vorlund.sound: sound file skipped: $game/Sys/set.wav: missing"
    "save refused|chmod 0444 $settings|close|0|vorlund.settings: read $settings;vorlund.settings: not saved: $settings may not be written (no write permission)"
    "display lost|:|end the X server|1|vorlund.window: the display is gone (The X11 connection broke;the options were saved (sea on, shots on)"
)

# Waits until the game's stream is on the sound server: the device is open and the sea plays.
wait_for_stream() {
    local deadline=$((SECONDS + 10))
    until [ -n "$(pulse_ctl list short sink-inputs 2>/dev/null)" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the game opened no sound stream within 10 s"
        sleep 0.05
    done
}

# The new-game dialog's start button, then a click on the left grid's first cell, which places a ship cell and
# plays its effect; the sound device is open by then (the game's stream is on the sound server).
place_ship_cell() {
    wait_for_stream
    click_at "$(button_centre 822 528)"
    local dialog
    dialog=$(wait_for_window "Новая игра")
    window_geometry "$dialog"
    wait_until_still 1 10
    click_at $((WIN_X + 76 + 96)) $((WIN_Y + 206 + 20))
    wait_until_gone "Новая игра"
    click_at "$(left_cell_centre 1 1)"
    # With rules the line tells that the sound thread has taken the effect; without, nothing can, and the close
    # comes a moment later.
    if [ "$1" = with ]; then
        local deadline=$((SECONDS + 10))
        until grep -q 'set.wav' "$GAME_LOG"; do
            [ "$SECONDS" -lt "$deadline" ] || fail "effect missing: no line of the missing effect within 10 s"
            sleep 0.05
        done
    else
        sleep 0.5
    fi
}

run_case() {
    local name=$1 change=$2 act=$3 code=$4 lines=$5 rules=$6 status=0 main
    rm -rf "$game"
    cp -r "$game_folder" "$game"
    printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n' >"$settings"
    eval "$change"
    [ -n "${X_SERVER_PID:-}" ] || start_x_server
    if [ "$rules" = with ]; then
        QT_LOGGING_RULES="vorlund.*=true" start_game "$game/vorlund"
    else
        start_game "$game/vorlund"
    fi
    main=$(wait_for_window "Vorlund 1.0")
    wait_until_still 1 30
    screenshot "${name// /-}-$rules-rules"
    locate_drawing_area "$SHOT"
    case $act in
        close) wait_for_stream ;;
        "place a ship cell, then close") place_ship_cell "$rules" ;;
        "end the X server") x_server_stop ;;
    esac
    [ "$act" = "end the X server" ] || close_window "$main"
    local deadline=$((SECONDS + 10))
    while game_running; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$name, $rules rules: the game is still running after 10 s"
        sleep 0.05
    done
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq "$code" ] || fail "$name, $rules rules: the game ended with exit code $status, not $code"
    if [ "$rules" = with ]; then
        local line
        IFS=';' read -ra expected <<<"$lines"
        for line in "${expected[@]}"; do
            grep -qF "$line" "$GAME_LOG" || fail "$name: with vorlund.*=true the game did not print \"$line\""
        done
        ! grep -F 'did not end within' "$GAME_LOG" || fail "$name: the sound thread was left behind"
    else
        [ ! -s "$GAME_LOG" ] || fail "$name: without logging rules the game printed: $(head -c 400 "$GAME_LOG")"
    fi
}

unset QT_LOGGING_RULES QT_LOGGING_CONF
for entry in "${cases[@]}"; do
    IFS='|' read -r name change act code lines <<<"$entry"
    for rules in with without; do
        run_case "$name" "$change" "$act" "$code" "$lines" "$rules"
    done
    echo "$name: told with vorlund.*=true, nothing printed without rules, exit code $code"
done
