#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Clicks at random places of the built game's windows for half a minute in each mode (against the computer, then
# two players), also while the computer pauses between its shots and while a dialog is open, pressing Return now
# and then. Afterwards the game must still answer: its window keeps its title, a click on "Звук моря" changes the
# screen, and the window's close button ends it with exit code 0, leaving no process behind.
# Usage: random-clicks.sh GAME-FOLDER. VORLUND_CLICK_SECONDS sets the time per mode, VORLUND_CLICK_SEED the
# random sequence: a fixed one unless given, so that every run (and CI) clicks the same way; it is printed, so that
# a run with another sequence can be repeated.
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

game_folder=${1:?usage: random-clicks.sh GAME-FOLDER}
seconds_per_mode=${VORLUND_CLICK_SECONDS:-30}
seed=${VORLUND_CLICK_SEED:-1215}
require_tools compare
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"
echo "random sequence $seed (VORLUND_CLICK_SEED=$seed repeats it)"
RANDOM=$seed

cp -r "$game_folder" "$SESSION_DIR/game"
rm -f "$SESSION_DIR/game/Vorlund.ini"
start_x_server

percent() {
    [ $((RANDOM % 100)) -lt "$1" ]
}

# A random point of a window (the dialogs have no frame of their own without a window manager).
point_in_window() {
    window_geometry "$1"
    POINT="$((WIN_X + RANDOM % WIN_W)) $((WIN_Y + RANDOM % WIN_H))"
}

# Mostly cells of the right grid (the shots), then the left grid, the buttons and anywhere in the window.
point_in_main_window() {
    local choice=$((RANDOM % 100))
    if [ "$choice" -lt 60 ]; then
        POINT=$(right_cell_centre $((RANDOM % 10 + 1)) $((RANDOM % 10 + 1)))
    elif [ "$choice" -lt 70 ]; then
        POINT=$(left_cell_centre $((RANDOM % 10 + 1)) $((RANDOM % 10 + 1)))
    elif [ "$choice" -lt 80 ]; then
        # "Авторасстановка", "Готово" and "Новая игра", whichever are shown.
        local lefts=(6 222 822)
        POINT=$(button_centre "${lefts[RANDOM % 3]}" 528)
    else
        point_in_window "$main"
    fi
}

game_over_seen=0
dialogs_seen=0

# Each round looks for an open dialog and answers it, or sends one xdotool run of a few clicks (and now and
# then a Return) at the main window; starting xdotool costs more than a click.
play_at_random() {
    local clicks=0 end=$((SECONDS + seconds_per_mode)) dialog batch x y
    while [ "$SECONDS" -lt "$end" ]; do
        game_running || fail "the game ended after $clicks random clicks"
        dialog=$(xdotool search --onlyvisible --name '^(Конец игры|Новая игра)$' 2>/dev/null | head -n 1 || true)
        if [ -n "$dialog" ]; then
            dialogs_seen=$((dialogs_seen + 1))
            if [ "$(xdotool getwindowname "$dialog")" = "Конец игры" ] && [ "$game_over_seen" -eq 0 ]; then
                game_over_seen=1
                expect_game_icon "$dialog" "Конец игры"
                screenshot game-over
            fi
            if percent 60; then
                point_in_window "$dialog"
                click_at "$POINT"
            elif percent 70; then
                xdotool key Return
            else
                close_window "$dialog"
            fi
            clicks=$((clicks + 1))
            sleep 0.1
            continue
        fi
        batch=()
        for _ in 1 2 3 4 5; do
            point_in_main_window
            read -r x y <<<"$POINT"
            batch+=(mousemove "$x" "$y" click 1 sleep "$(printf '0.%02d' $((RANDOM % 20 + 2)))")
            if percent 5; then
                batch+=(key Return)
            fi
            clicks=$((clicks + 1))
        done
        xdotool "${batch[@]}"
    done
    echo "$clicks random clicks"
}

# Closes whatever dialog is open, waits for the computer to finish its turn and checks that the window still
# answers a click.
expect_responsive() {
    local dialog title before
    for _ in 1 2 3; do
        dialog=$(xdotool search --onlyvisible --name '^(Конец игры|Новая игра)$' 2>/dev/null | head -n 1 || true)
        [ -n "$dialog" ] || break
        close_window "$dialog"
        sleep 0.5
    done
    wait_until_still 3 60
    title=$(xdotool getwindowname "$main") || fail "the main window is gone"
    [ "$title" = "Vorlund 1.0" ] || fail "the main window's title reads \"$title\""
    screenshot "$1-settled"
    before=$SHOT
    # "Звук моря" at (11, 13) on the tab panel, 126 x 25: its check mark flips.
    click_at $((PANEL_X + 11 + 40)) $((PANEL_Y + 13 + 12))
    sleep 1
    screenshot "$1-sound-option"
    local changed
    changed=$(compare -metric AE "$before" "$SHOT" null: 2>&1 || true)
    [ "${changed%% *}" != 0 ] || fail "a click on \"Звук моря\" changed nothing: the window does not answer"
}

for mode in computer players; do
    start_game "$SESSION_DIR/game/vorlund"
    main=$(wait_for_window "Vorlund 1.0")
    wait_until_still 1 30
    screenshot "$mode-start"
    locate_drawing_area "$SHOT"

    click_at "$(button_centre 822 528)"
    dialog=$(wait_for_window "Новая игра")
    window_geometry "$dialog"
    if [ "$mode" = players ]; then
        # "Игрок 1 - Игрок 2": the second radio button, 201 x 17 at (48, 92) of the client area.
        click_at $((WIN_X + 48 + 40)) $((WIN_Y + 92 + 8))
        sleep 0.5
    fi
    screenshot "$mode-new-game"
    if [ "$mode" = players ]; then
        # The first name's edit box, 185 x 26 at (128, 140), shows only for two players.
        [ "$(count_colour "$SHOT" "150x16+$((WIN_X + 133))+$((WIN_Y + 145))" 'rgb(255,255,255)')" -gt 1000 ] \
            || fail "choosing \"Игрок 1 - Игрок 2\" showed no name fields"
    fi
    click_at $((WIN_X + 76 + 96)) $((WIN_Y + 206 + 20))
    wait_until_gone "Новая игра"

    # Fleets placed at random and confirmed ("Авторасстановка", "Готово"); for two players the second tab comes
    # up for player 2 after player 1 confirms. The random clicks then fall mostly in the battle.
    fleets=1
    if [ "$mode" = players ]; then
        fleets=2
    fi
    for _ in $(seq "$fleets"); do
        click_at "$(button_centre 6 528)"
        sleep 0.3
        click_at "$(button_centre 222 528)"
        sleep 0.5
    done
    screenshot "$mode-battle"
    # Against the computer the player's fleet stays in view; two players see no unhit ship during the battle.
    if [ "$mode" = computer ]; then
        [ "$(count_colour "$SHOT" "$(left_grid_region)" "$BLUE")" -gt 0 ] || fail "no fleet placed for the battle"
    fi

    play_at_random
    expect_responsive "$mode"
    close_window "$main"
    expect_clean_exit 10
    expect_no_leftovers
done

[ -f "$SESSION_DIR/game/Vorlund.ini" ] || fail "no Vorlund.ini beside the executable"
echo "the game survived random clicks in both modes ($dialogs_seen dialog showings, game over seen: $game_over_seen)"
