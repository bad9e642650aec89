#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The end of a desktop session under the real game, and the computer's hidden page. SIGTERM, SIGHUP and SIGINT,
# as a logout sends them, must save a changed «Звук моря» as the close button does and end the game with exit code
# 0, also with the new-game dialog open and with a second signal 20 ms after the first, and a signal that comes before
# the window is shown ends the game with 0 too; the X server dying under the game must save it too (the game then
# ends with Qt's exit code 1). During a match against the computer neither the wheel over the tab bar nor the keys
# (Tab to the tab bar and Right, Ctrl+Tab, Ctrl+PgDown) may bring up the computer's page.
# Usage: session-end.sh GAME-FOLDER
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

game_folder=${1:?usage: session-end.sh GAME-FOLDER}
require_tools cp
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

cp -r "$game_folder" "$SESSION_DIR/game"
settings="$SESSION_DIR/game/Vorlund.ini"
readonly GREEN='rgb(0,128,0)'

# Starts the game on a settings file with both options on and a line of the player's own; waits for the window
# and finds its drawing area.
start_with_sea_on() {
    printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=TRUE\n; mine\n' >"$settings"
    start_game "$SESSION_DIR/game/vorlund"
    MAIN=$(wait_for_window "Vorlund 1.0")
    wait_until_still 1 30
    screenshot "$1"
    locate_drawing_area "$SHOT"
}

# «Звук моря» lies at (11, 13) of the tab panel, 126 x 25.
# The pointer leaves the box after the click: a move with --sync to where the pointer already is never ends.
turn_sea_off() {
    click_at $((PANEL_X + 74)) $((PANEL_Y + 25))
    xdotool mousemove --sync 1 1
    sleep 0.3
}

expect_sea_saved_off() {
    grep -qx 'CheckBoxSound1_Checked=FALSE' "$settings" || fail "$1: «Звук моря» was not saved: $(cat "$settings")"
    grep -qx 'CheckBoxSound2_Checked=TRUE' "$settings" || fail "$1: «Звук выстрела» was not kept"
    grep -qx '; mine' "$settings" || fail "$1: the player's own line was lost"
}

open_new_game_dialog() {
    click_at "$(button_centre 822 528)"
    DIALOG=$(wait_for_window "Новая игра")
}

# Whether the game catches SIGTERM already (its mask of caught signals in /proc, SIGTERM being signal 15).
catches_term() {
    local caught
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null || true)
    [ -n "$caught" ] && (((16#$caught >> 14) & 1))
}

start_x_server
# A second signal while the first one's close is under way ends nothing early: each time one more comes 20 ms
# later (for SIGINT, as a terminal's Ctrl+C pressed twice, the same one again).
# The game's diagnostics: with QT_LOGGING_RULES="vorlund.*=true" (the first case) its categories tell on standard
# error which settings file it read and saved and which signal ended it; without rules it prints nothing.
unset QT_LOGGING_RULES QT_LOGGING_CONF
for case in TERM:HUP HUP:TERM INT:INT; do
    signal=${case%:*} second=${case#*:}
    if [ "$signal" = TERM ]; then
        QT_LOGGING_RULES="vorlund.*=true" start_with_sea_on "SIG$signal-start"
    else
        start_with_sea_on "SIG$signal-start"
    fi
    turn_sea_off
    [ "$signal" != HUP ] || open_new_game_dialog
    kill -"$signal" "$GAME_PID"
    sleep 0.02
    kill -"$second" "$GAME_PID" 2>/dev/null || true
    expect_clean_exit 10
    expect_sea_saved_off "SIG$signal, then SIG$second"
    if [ "$signal" = TERM ]; then
        for line in "vorlund.settings: read $settings" "vorlund.window: SIGTERM received" \
            "vorlund.settings: saved $settings" "vorlund.window: the event loop has ended: the game ends with exit code 0"; do
            grep -qF "$line" "$GAME_LOG" || fail "with vorlund.*=true the game did not print \"$line\""
        done
    else
        [ ! -s "$GAME_LOG" ] || fail "without logging rules the game printed: $(head -c 400 "$GAME_LOG")"
    fi
    echo "SIG$signal, then SIG$second 20 ms later: saved, exit code 0"
done

# A logout while the game starts, before its window is shown: it ends with 0 as the close button would, the options
# saved as they were, the player's own line kept.
printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n; mine\n' >"$settings"
QT_LOGGING_RULES="vorlund.window=true" start_game "$SESSION_DIR/game/vorlund"
deadline=$((SECONDS + 10))
until catches_term; do
    game_running || fail "the game ended before it caught SIGTERM"
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not catch SIGTERM within 10 s of its start"
    sleep 0.001
done
kill -TERM "$GAME_PID"
sleep 0.02
kill -TERM "$GAME_PID" 2>/dev/null || true
expect_clean_exit 10
expect_sea_saved_off "SIGTERM at start-up"
when="after the window was shown"
! grep -q "before the window was shown" "$GAME_LOG" || when="before the window was shown"
echo "SIGTERM twice at start-up ($when, as the game's log tells): saved as it was, exit code 0"

# The display goes away: the game cannot go on, but the options are saved first.
QT_LOGGING_RULES="vorlund.*=true" start_with_sea_on x-server-dies
turn_sea_off
x_server_stop
deadline=$((SECONDS + 10))
while game_running; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game is still running 10 s after the X server ended"
    sleep 0.1
done
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 1 ] || fail "the game ended with exit code $status when the X server ended"
expect_sea_saved_off "the X server ended"
# Saved on Qt's last message, before its exit() and the destructors that run there.
grep -qF "the display is gone" "$GAME_LOG" || fail "the game did not tell of the display loss: $(cat "$GAME_LOG")"
echo "X server ended: saved, exit code 1"

# A match against the computer: its page, whose grid shows its whole fleet in green, must stay out of sight.
start_x_server
start_with_sea_on hidden-tab-start
open_new_game_dialog
window_geometry "$DIALOG"
wait_until_still 1 10
click_at $((WIN_X + 76 + 96)) $((WIN_Y + 206 + 20))
wait_until_gone "Новая игра"
panel="1031x590+$PANEL_X+$PANEL_Y"
# Green on the panel is the computer's page (its name and its fleet); the player's own is drawn in blue.
expect_own_page() {
    local green
    sleep 0.1
    green=$(import -window root -crop "$panel" +repage miff:- | convert - -alpha off -fill black +opaque "$GREEN" \
        -fill white -opaque "$GREEN" -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
    if [ "$green" -ne 0 ]; then
        screenshot "$1"
        fail "$1 brought up the computer's page"
    fi
}
screenshot placing
[ "$(count_colour "$SHOT" "$panel" "$BLUE")" -gt 0 ] || fail "the player's page is not shown"
expect_own_page placing
# The tab bar lies below the panel, its first tab at (30, 590) of the panel.
xdotool mousemove --sync $((PANEL_X + 30)) $((PANEL_Y + 590))
for button in 5 4 5 5; do
    xdotool click "$button"
    expect_own_page "wheel-$button"
done
xdotool mousemove --sync $((PANEL_X + 600)) $((PANEL_Y + 580))
# Eight steps go round the focus chain of the page (its boxes, buttons, drawing area and the tab bar); Right acts
# when the tab bar has the focus.
for step in $(seq 8); do
    xdotool key Tab Right
    expect_own_page "tab-$step-Right"
done
for keys in ctrl+Tab ctrl+Next ctrl+shift+Tab ctrl+Prior; do
    xdotool key "$keys"
    expect_own_page "$keys"
done
screenshot hidden-tab-end
close_window "$MAIN"
expect_clean_exit 10
expect_no_leftovers
echo "the computer's page stayed hidden under the wheel and the keys"
