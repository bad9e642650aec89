#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Plays the built game in a real X server the way a person does: a new game against the computer, random
# placement, confirmation, shots at the computer's grid until the computer has fired back, then the window's
# close button. The game must end with exit code 0, write its settings beside the executable and leave no
# process behind. Screenshots of every step go to VORLUND_SCREENSHOTS.
# With "wayland" the game runs natively on a Wayland desktop (weston nested in the X server, which passes xdotool's
# input on); there no X window can be looked up, so the game's windows are found on the screen, the dialog's start
# button is pressed with Enter and the window is closed with Ctrl+Q, as a player may do.
# Usage: play-vs-computer.sh GAME-FOLDER [x11|wayland] (the folder with the executable and its Sys/).
platform=${2:-x11}
TEST_NAME=play-vs-computer-$platform
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

game_folder=${1:?usage: play-vs-computer.sh GAME-FOLDER [x11|wayland]}
require_tools cp
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

# A copy of the game's folder, as a player's unpacked copy: settings are written beside the executable.
cp -r "$game_folder" "$SESSION_DIR/game"
rm -f "$SESSION_DIR/game/Vorlund.ini"

start_x_server
if [ "$platform" = wayland ]; then
    start_wayland_desktop
fi
start_game "$SESSION_DIR/game/vorlund"
if [ "$platform" = wayland ]; then
    wait_for_colour start "$(screen_region)" "$CREAM" 30 || fail "the game's window did not appear"
    # The window's app id names the desktop entry, through which the desktop finds the game's icon.
    grep -qF 'set_app_id("io.github.vorlund.Vorlund")' "$GAME_LOG" || fail "the window's app id is not the game's id"
else
    main=$(wait_for_window "Vorlund 1.0")
    expect_game_icon "$main" "Vorlund 1.0"
fi
wait_until_still 1 30
screenshot start
locate_drawing_area "$SHOT"
echo "drawing area at ($AREA_X, $AREA_Y), cell size $CELL"

# "Новая игра" opens the new-game dialog; its start button, 193 x 41 at (76, 206) of the dialog's client
# area (the dialog's default button, pressed by Enter), starts a game against the computer, the mode it offers
# first.
click_at "$(button_centre 822 528)"
if [ "$platform" = wayland ]; then
    wait_until_still 1 10
    screenshot new-game-dialog
    xdotool key Return
    sleep 0.5
else
    dialog=$(wait_for_window "Новая игра")
    expect_game_icon "$dialog" "Новая игра"
    window_geometry "$dialog"
    wait_until_still 1 10
    screenshot new-game-dialog
    click_at $((WIN_X + 76 + 96)) $((WIN_Y + 206 + 20))
    wait_until_gone "Новая игра"
fi

screenshot placing
[ "$(count_colour "$SHOT" "$(left_grid_region)" "$BLUE")" -eq 0 ] || fail "ships on the grid before placing"

# "Авторасстановка" outlines a whole fleet in blue on the left grid; "Готово" opens the battle.
click_at "$(button_centre 6 528)"
wait_for_colour auto-placed "$(left_grid_region)" "$BLUE" || fail "\"Авторасстановка\" placed no ships"
click_at "$(button_centre 222 528)"
sleep 0.5
screenshot battle

# Shots along the diagonals of the right grid until a pale green highlight on the left grid shows the computer's
# shot; a miss, and so the computer's turn, comes long before the hundred cells run out.
computer_fired=false
first_shot=true
for diagonal in $(seq 0 19); do
    for column in $(seq 1 10); do
        row=$((diagonal - column + 2))
        if [ "$row" -lt 1 ] || [ "$row" -gt 10 ]; then
            continue
        fi
        click_at "$(right_cell_centre "$column" "$row")"
        if $first_shot; then
            first_shot=false
            wait_for_colour first-shot "$(right_grid_region)" "$PALE_BLUE" \
                || fail "the first shot left no highlight on the right grid"
        fi
        sleep 0.4
        screenshot "shot-$column-$row"
        if [ "$(count_colour "$SHOT" "$(left_grid_region)" "$PALE_GREEN")" -gt 0 ]; then
            computer_fired=true
            break 2
        fi
        rm -f "$SHOT"
        game_running || fail "the game ended during the battle"
    done
done
$computer_fired || fail "the computer never fired"

# The computer's turn ends with a miss and a pause; after it the screen stays still.
wait_until_still 3 60
screenshot computer-turn-over

if [ "$platform" = wayland ]; then
    xdotool key ctrl+q
else
    close_window "$main"
fi
expect_clean_exit 10
[ -f "$SESSION_DIR/game/Vorlund.ini" ] || fail "no Vorlund.ini beside the executable"
grep -qx '\[Form1\]' "$SESSION_DIR/game/Vorlund.ini" || fail "Vorlund.ini has no [Form1] section"
grep -qx 'CheckBoxSound1_Checked=TRUE' "$SESSION_DIR/game/Vorlund.ini" || fail "Vorlund.ini lacks the sea option"
expect_no_leftovers
echo "played against the computer on $platform and closed cleanly; screenshots in $SHOTS"
