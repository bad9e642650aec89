#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Plays the Windows build under Wine in a private X server, with a Wine prefix and a PulseAudio server of its own:
#
#   1. vorlund.exe from a copy of its folder, as a player unpacks the zip: the window comes, a game against the
#      computer is started through the new-game dialog, placed by «Авторасстановка» and begun, shots are fired until
#      the computer has fired back; the window's close button ends the game with exit code 0 and Vorlund.ini lies
#      beside vorlund.exe with the bytes of a new file (its lines ended with CR LF, as Windows ends a new text file's).
#   2. The same folder read-only (a read-only bind mount): the game plays and closes with exit code 0, nothing is
#      written beside it, and the options are in %APPDATA%\Vorlund\Vorlund.ini.
#   3. The same state on Linux and on Windows: the Linux build's vorlund_fleet_note in the X server, then the Windows
#      build's under Wine, each with the computer's fleet planted from one plan, the player's fleet placed by clicks
#      and the same shots; the drawing areas, grabbed at the start and after the shots, measure the same and show the
#      same cells (each cell's mean colour within a small tolerance: font rasterising may differ, marks may not).
#      The Windows one is then played to the win: the game-over dialog comes, and the effects were heard in the
#      null sink through Wine's PulseAudio driver.
#
# Usage: wine-play.sh WINE-RUN WINDOWS-GAME-FOLDER WINDOWS-FLEET-NOTE LINUX-GAME-FOLDER LINUX-FLEET-NOTE
# WM_CLOSE names the Linux build's helper that sends WM_DELETE_WINDOW (a window manager's close button).
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/../desktop/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$(dirname "$0")/../sound/pulse-server.sh"

WINE_RUN=${1:?usage: wine-play.sh WINE-RUN WINDOWS-GAME-FOLDER WINDOWS-FLEET-NOTE LINUX-GAME-FOLDER LINUX-FLEET-NOTE}
WINDOWS_GAME=${2:?}
WINDOWS_FLEET_NOTE=${3:?}
LINUX_GAME=${4:?}
LINUX_FLEET_NOTE=${5:?}
HERE=$(cd "$(dirname "$0")" && pwd)
require_tools wine wineserver parec sox mount
[ -x "$WINDOWS_GAME/vorlund.exe" ] || fail "no vorlund.exe in $WINDOWS_GAME"
[ -x "$LINUX_FLEET_NOTE" ] || fail "the Linux build's vorlund_fleet_note is not built: $LINUX_FLEET_NOTE"

# A Wine prefix of this test's own: its Wine server and programs end with the test.
export WINEPREFIX="$SESSION_DIR/wine"
READ_ONLY_MOUNT=""
end_wine() {
    local status=$?
    WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
    if [ -n "$READ_ONLY_MOUNT" ]; then umount "$READ_ONLY_MOUNT" 2>/dev/null || true; fi
    stop_pulse_server
    # end_session ends the script with the status it is entered with.
    (exit "$status") || end_session
    end_session
}
trap end_wine EXIT

start_x_server
start_pulse_server "$SESSION_DIR/pulse" || skip "PulseAudio did not start"
made=$SECONDS
"$WINE_RUN" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || fail "Wine does not run a program"
echo "Wine's prefix made and a program run in $((SECONDS - made)) s"

# Starts a Windows program under Wine (the arguments: the program and its own), logging to a file of its own.
start_windows_program() {
    GAME_LOG="$SESSION_DIR/game-$((++GAME_RUNS)).log"
    env -u WAYLAND_DISPLAY "$GAME_MARK" DBUS_SESSION_BUS_ADDRESS=disabled: \
        "$WINE_RUN" "$WINEPREFIX" "$@" >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

# Presses the default button of the new-game dialog (a game against the computer, the mode it offers first).
start_match_vs_computer() {
    click_at "$(button_centre 822 528)"
    local dialog
    dialog=$(wait_for_window "Новая игра")
    xdotool windowfocus --sync "$dialog" key Return
    wait_until_gone "Новая игра"
}

# Closes the main window as a window manager's close button does; the game must end with exit code 0.
close_and_expect_clean_exit() {
    close_window "$(wait_for_window "Vorlund 1.0")"
    expect_clean_exit 20
}

# The bytes of a settings file the game made anew, both options on.
NEW_SETTINGS=$'[Form1]\r\nFormVersion=0\r\nCheckBoxSound1_Checked=TRUE\r\nCheckBoxSound2_Checked=TRUE\r\n'

# Plays against the computer with a random fleet until the computer has fired back (a pale green highlight on the
# left grid), as tests/desktop/play-vs-computer.sh does.
play_until_computer_fires() {
    wait_for_window "Vorlund 1.0" 60 >/dev/null
    wait_until_still 1 60
    screenshot "$1-start"
    locate_drawing_area "$SHOT"
    start_match_vs_computer
    click_at "$(button_centre 6 528)"
    wait_for_colour "$1-auto-placed" "$(left_grid_region)" "$BLUE" || fail "\"Авторасстановка\" placed no ships"
    click_at "$(button_centre 222 528)"
    sleep 0.5
    local column row
    for row in $(seq 1 10); do
        for column in $(seq 1 10); do
            click_at "$(right_cell_centre "$column" "$row")"
            sleep 0.3
            screenshot "$1-shot"
            if [ "$(count_colour "$SHOT" "$(left_grid_region)" "$PALE_GREEN")" -gt 0 ]; then
                wait_until_still 3 60
                return 0
            fi
            rm -f "$SHOT"
            SHOT_COUNT=$((SHOT_COUNT - 1))
            game_running || fail "the game ended during the battle"
        done
    done
    fail "the computer never fired"
}

# 1. The unpacked folder.
cp -r "$WINDOWS_GAME" "$SESSION_DIR/game"
rm -f "$SESSION_DIR/game/Vorlund.ini"
start_windows_program "$SESSION_DIR/game/vorlund.exe"
play_until_computer_fires unpacked
close_and_expect_clean_exit
[ -f "$SESSION_DIR/game/Vorlund.ini" ] || fail "no Vorlund.ini beside vorlund.exe"
[ "$(cat "$SESSION_DIR/game/Vorlund.ini"; echo .)" = "$NEW_SETTINGS." ] ||
    fail "Vorlund.ini beside vorlund.exe is not a new file's bytes: $(od -c "$SESSION_DIR/game/Vorlund.ini" | head -n 5)"
echo "vorlund.exe played against the computer, closed with exit code 0, and made Vorlund.ini beside itself"

# 2. The same folder read-only: the options go to %APPDATA%\Vorlund.
rm -f "$SESSION_DIR/game/Vorlund.ini"
mkdir -p "$SESSION_DIR/read-only"
mount --bind "$SESSION_DIR/game" "$SESSION_DIR/read-only" || skip "no bind mount here (not root?)"
READ_ONLY_MOUNT="$SESSION_DIR/read-only"
mount -o remount,bind,ro "$READ_ONLY_MOUNT" || fail "could not make the bind mount read-only"
app_data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Vorlund"
rm -rf "$app_data"
start_windows_program "$READ_ONLY_MOUNT/vorlund.exe"
play_until_computer_fires read-only
close_and_expect_clean_exit
[ ! -e "$READ_ONLY_MOUNT/Vorlund.ini" ] || fail "a Vorlund.ini appeared in the read-only folder"
[ -f "$app_data/Vorlund.ini" ] || fail "no Vorlund.ini in %APPDATA%\\Vorlund ($app_data): $(ls -R "$WINEPREFIX/drive_c/users" | head)"
[ "$(cat "$app_data/Vorlund.ini"; echo .)" = "$NEW_SETTINGS." ] || fail "%APPDATA%\\Vorlund\\Vorlund.ini is not a new file's bytes"
umount "$READ_ONLY_MOUNT"
READ_ONLY_MOUNT=""
echo "from a read-only folder the options went to %APPDATA%\\Vorlund\\Vorlund.ini"

# 3. The same state on both systems. The plan: a valid fleet, the computer's and (placed by clicks) the player's.
PLAN="1 1
2 1
3 1
4 1
6 1
7 1
8 1
1 3
2 3
3 3
5 3
6 3
8 3
9 3
1 5
2 5
4 5
6 5
8 5
10 5"
echo "$PLAN" >"$SESSION_DIR/plan"
# The shots of the compared state: a single sunk, two hits of the four-decker, all hits (the player keeps the turn).
COMPARED_SHOTS="4 5
1 1
2 1"

# The drawing area of the latest screenshot, as NAME.ppm in the session folder.
grab_area() {
    convert "$SHOT" -crop "$((30 * CELL))x$((14 * CELL))+$AREA_X+$AREA_Y" +repage "$SESSION_DIR/$1.ppm"
}

# Brings a program to the compared state, grabbing its drawing area at the start (NAME-start.ppm) and after the
# shots (NAME-shots.ppm); prints nothing. The arguments: NAME, then the command that starts the program.
play_to_compared_state() {
    local name=$1
    shift
    "$@"
    wait_for_window "Vorlund 1.0" 60 >/dev/null
    wait_until_still 1 60
    screenshot "$name-start"
    locate_drawing_area "$SHOT"
    grab_area "$name-start"
    echo "$CELL" >"$SESSION_DIR/$name-cell"
    start_match_vs_computer
    local column row
    while read -r column row; do
        click_at "$(left_cell_centre "$column" "$row")"
    done <<<"$PLAN"
    wait_until_still 1 20
    click_at "$(button_centre 222 528)"
    # The fleet note writes the planted fleet once the battle has begun.
    local deadline=$((SECONDS + 20))
    until [ -s "$SESSION_DIR/note" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$name: the battle did not begin (no fleet note)"
        sleep 0.2
    done
    [ "$(cat "$SESSION_DIR/note")" = "$PLAN" ] || fail "$name: the computer's fleet is not the plan's"
    while read -r column row; do
        click_at "$(right_cell_centre "$column" "$row")"
        sleep 0.3
    done <<<"$COMPARED_SHOTS"
    wait_until_still 2 30
    screenshot "$name-shots"
    grab_area "$name-shots"
}

linux_fleet_note() {
    rm -f "$SESSION_DIR/note"
    start_game "$LINUX_FLEET_NOTE" "$LINUX_GAME" "$SESSION_DIR/note" "$SESSION_DIR/plan"
}
windows_fleet_note() {
    rm -f "$SESSION_DIR/note"
    # Beside the game, whose folder has the DLLs it loads. The Windows program takes Windows paths; Wine's drive Z:
    # is the root of the file system.
    cp "$WINDOWS_FLEET_NOTE" "$SESSION_DIR/game/"
    start_windows_program "$SESSION_DIR/game/$(basename "$WINDOWS_FLEET_NOTE")" "Z:$SESSION_DIR/game" \
        "Z:$SESSION_DIR/note" "Z:$SESSION_DIR/plan"
}

play_to_compared_state linux linux_fleet_note
close_and_expect_clean_exit

parec --device="$PULSE_SINK.monitor" --format=s16le --rate=22050 --channels=1 --raw "$SESSION_DIR/heard.raw" &
recorder=$!
play_to_compared_state windows windows_fleet_note
[ "$(cat "$SESSION_DIR/linux-cell")" = "$(cat "$SESSION_DIR/windows-cell")" ] ||
    fail "the cells measure $(cat "$SESSION_DIR/windows-cell") pixels under Wine, $(cat "$SESSION_DIR/linux-cell") on Linux"
for state in start shots; do
    python3 "$HERE/compare_cells.py" "$SESSION_DIR/linux-$state.ppm" "$SESSION_DIR/windows-$state.ppm" "$CELL" ||
        fail "under Wine the drawing area at the $state differs from Linux's (screenshots in $SHOTS)"
done

# The rest of the planted fleet, to the win.
while read -r column row; do
    if ! grep -qx "$column $row" <<<"$COMPARED_SHOTS"; then
        click_at "$(right_cell_centre "$column" "$row")"
        sleep 0.3
    fi
done <<<"$PLAN"
game_over=$(wait_for_window "Конец игры" 30)
screenshot game-over
kill "$recorder" 2>/dev/null || true
wait "$recorder" 2>/dev/null || true
rms=$(sox -t raw -r 22050 -e signed-integer -b 16 -c 1 "$SESSION_DIR/heard.raw" -n stat 2>&1 |
    awk '/^RMS +amplitude/ { print $3 }')
awk -v r="${rms:-0}" 'BEGIN { exit !(r > 0.003) }' ||
    fail "the effects were not heard through Wine's PulseAudio driver (RMS ${rms:-none} over the match)"
xdotool windowfocus --sync "$game_over" key Return
wait_until_gone "Конец игры"
close_and_expect_clean_exit
echo "the same state on Linux and under Wine, cell for cell (cells of $CELL pixels); the match played to the win" \
    "with the effects heard (RMS $rms); screenshots in $SHOTS"
