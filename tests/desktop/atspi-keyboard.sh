#!/bin/bash
# A screen reader's view of a match played by keys: the game in a private X server with an accessibility bus of its
# own (a private session bus and at-spi2-core), key presses from xdotool, and a listener on python3-pyatspi that
# checks the tables, the focus events as the cursor moves and the outcome of the player's and the computer's
# shots (atspi_play.py). Orca itself runs beside it when installed; its debug log must show it speaking the cells
# and the notices.
# Usage: atspi-keyboard.sh <folder of the built game>
source "$(dirname "$0")/xsession.sh"

GAME_DIR=$1
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

require_tools dbus-daemon dbus-send
[ -x "$BUS_LAUNCHER" ] || skip "at-spi2-core is not installed"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

# shellcheck source=tests/desktop/accessibility-session.sh
source "$HERE/accessibility-session.sh"
# end_session reports the test's status, so it is handed on past end_accessibility_session.
trap 'status=$?; set +e; end_accessibility_session; (exit $status); end_session' EXIT

start_x_server
start_accessibility_session

ORCA_LOG="$SESSION_DIR/orca-debug.log"
if command -v orca >/dev/null; then
    start_orca "$ORCA_LOG"
fi

GAME_LOG="$SESSION_DIR/game.log"
env "$GAME_MARK" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$GAME_DIR/vorlund" >"$GAME_LOG" 2>&1 &
GAME_PID=$!
wait_for_window "Vorlund 1.0" >/dev/null

"$PYTHON" "$HERE/atspi_play.py" "$SESSION_DIR/atspi-events.jsonl" 2> >(grep -v 'dbind-WARNING\|^$' >&2) ||
    fail "the screen reader's view is wrong (events above)"
expect_clean_exit 10

if [ -s "$ORCA_LOG" ]; then
    spoken=$(grep -o "SPEECH OUTPUT: '[^']*'" "$ORCA_LOG" | sed "s/^SPEECH OUTPUT: '//; s/'\$//")
    said() {
        echo "Orca said:" >&2
        tail -n 40 <<<"$spoken" >&2
    }
    for expected in 'Б3: вода.' 'notification ВАШ ХОД.' 'notification МИМО. Ходит компьютер.' \
        'notification Компьютер промазал...' 'notification ХОДИТ игрок "Игрок"'; do
        grep -qxF "$expected" <<<"$spoken" || {
            said
            fail "Orca did not speak \"$expected\""
        }
    done
    grep -qP "^notification Компьютер: [АБВГДЕЖЗИК]\d+ — (мимо|попадание|потоплен)\.\$" <<<"$spoken" || {
        said
        fail "Orca did not speak the computer's shot"
    }
    echo "Orca spoke $(wc -l <<<"$spoken") phrases, among them the cells and every notice"
else
    echo "Orca is not installed: the listener alone checked what a reader receives"
fi
