#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The built game on a 1024x768 screen, smaller than its window: the window opens at the screen's top-left, not
# centred off the screen, and the new-game dialog, which fits, opens centred and wholly on the screen.
# Usage: small-screen.sh GAME-FOLDER (the folder with the executable and its Sys/).
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

game_folder=${1:?usage: small-screen.sh GAME-FOLDER}
require_tools cp
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

cp -r "$game_folder" "$SESSION_DIR/game"
rm -f "$SESSION_DIR/game/Vorlund.ini"
SCREEN_SIZE=1024x768
start_x_server
start_game "$SESSION_DIR/game/vorlund"
main=$(wait_for_window "Vorlund 1.0")
wait_until_still 1 30
screenshot start
window_geometry "$main"
echo "main window at ($WIN_X, $WIN_Y), ${WIN_W}x$WIN_H"
[ "$WIN_X" -eq 0 ] && [ "$WIN_Y" -eq 0 ] || fail "the main window is at ($WIN_X, $WIN_Y), not at the screen's top-left"

# "Новая игра" (822, 528 on the tab panel; on this screen the panel's place is found from the drawing area).
locate_drawing_area "$SHOT"
click_at "$(button_centre 822 528)"
dialog=$(wait_for_window "Новая игра")
wait_until_still 1 10
screenshot new-game-dialog
window_geometry "$dialog"
echo "new-game dialog at ($WIN_X, $WIN_Y), ${WIN_W}x$WIN_H"
[ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le 1024 ] && [ $((WIN_Y + WIN_H)) -le 768 ] ||
    fail "the new-game dialog is not wholly on the screen"
[ $((WIN_X * 2 + WIN_W - 1024)) -ge -2 ] && [ $((WIN_X * 2 + WIN_W - 1024)) -le 2 ] ||
    fail "the new-game dialog is not centred across the screen"
close_window "$dialog"
wait_until_gone "Новая игра"

close_window "$main"
expect_clean_exit
expect_no_leftovers
echo "PASS"
