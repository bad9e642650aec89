#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Pictures of the game for looking at, written to BUILD/screenshots: the real game on a virtual X screen (start,
# the new-game dialog, placing), then the windows grabbed in a few states of a match (window_screenshots).
# Usage: sh scripts/screenshot.sh [BUILD]    (needs xvfb, xdotool and imagemagick's import)
set -eu
BUILD=${1:-build}
OUT="$BUILD/screenshots"
HELPER="$BUILD/tests/window/window_screenshots"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "screenshot: $tool is missing (sh scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$BUILD/game/vorlund" ] || { echo "screenshot: build the game first ($BUILD/game/vorlund)" >&2; exit 1; }
mkdir -p "$OUT"

SCRIPT_NAME=screenshot
. "$(dirname "$0")/xvfb-session.sh"

# Waits for a visible window whose title is exactly $1 and prints its id.
wait_window() {
    tries=0
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || return 1
        sleep 0.05
    done
}

# Clicks at (x, y) of the window's client area.
click_in() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}

shoot() {
    sleep 0.4
    import -window root "$OUT/$1.png"
    echo "$OUT/$1.png"
}

# The real game, from a copy of its folder, so that the settings it writes stay out of the build.
cp -r "$BUILD/game" "$work/game"
"$work/game/vorlund" &
game_pid=$!
main=$(wait_window "Vorlund 1.0") || { echo "screenshot: the main window did not appear" >&2; exit 1; }
shoot real-01-main-window
# "Новая игра" on the first tab: Panel0 at (24, 23), the page control inside its bevel, the button at (822, 528)
# of the tab's panel; the tab pane's frame adds about 2 pixels.
click_in "$main" $((24 + 1 + 2 + 822 + 96)) $((23 + 1 + 2 + 528 + 20))
if dialog=$(wait_window "Новая игра"); then
    shoot real-02-new-game-dialog
    # "НАЧАТЬ ИГРУ": the dialog's panel at (16, 16), the button near (60, 190) of it.
    click_in "$dialog" $((16 + 60 + 96)) $((16 + 190 + 20))
    sleep 0.3
    # "Авторасстановка" at (6, 528) of the tab's panel.
    click_in "$main" $((24 + 1 + 2 + 6 + 96)) $((23 + 1 + 2 + 528 + 20))
    shoot real-03-placing
else
    echo "screenshot: the new-game dialog did not open from a click on \"Новая игра\"" >&2
fi
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""

# The windows in the states of a match, grabbed by the program itself.
if [ -x "$HELPER" ]; then
    "$HELPER" "$OUT" "$work/game/"
else
    echo "screenshot: $HELPER is not built (tests are off?); only the real-window pictures were taken" >&2
fi
