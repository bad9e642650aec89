# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Shared by the real-window tests (sourced by bash): a private X server, the game running in it, input through
# xdotool, screenshots, pixel checks of the game's drawing areas, and a clean end. Needs Xvfb, xdotool and
# ImageMagick (import, convert). WM_CLOSE names the helper that sends WM_DELETE_WINDOW; VORLUND_SCREENSHOTS the
# folder that keeps the screenshots.
# The colour names and the geometry variables below are read by the scripts that source this file.
# shellcheck disable=SC2034

set -Eeuo pipefail

# Any command that ends the script through `set -e` names itself, its file and line, and the functions it ran in;
# a failing check never ends a test silently. (-E: also inside functions. Within a command substitution, which
# `set -e` does not end, a failure shows as the failure of the command that used it.)
report_error() {
    local status=$1 command=$2 where="" depth
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0
    for ((depth = 1; depth < ${#BASH_SOURCE[@]}; depth++)); do
        where="$where ${FUNCNAME[depth]:-main}@$(basename "${BASH_SOURCE[depth]}"):${BASH_LINENO[depth - 1]}"
    done
    echo "FAIL: \"$command\" ended with status $status at$where" >&2
}
trap 'report_error $? "$BASH_COMMAND"' ERR

# shellcheck source=scripts/x-server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"

fail() {
    trap - ERR
    echo "FAIL: $*" >&2
    if [ -n "${GAME_LOG:-}" ] && [ -s "$GAME_LOG" ]; then
        echo "--- the game's output:" >&2
        tail -n 30 "$GAME_LOG" >&2
    fi
    exit 1
}

skip() {
    trap - ERR
    echo "SKIP: $*"
    exit 77
}

require_tools() {
    local tool
    for tool in Xvfb xdotool xprop import convert "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x "${WM_CLOSE:-}" ] || skip "the window-close helper is not built (WM_CLOSE)"
}

# The drawing area's background and the last-shot highlights (see the board painter's colour table).
readonly CREAM='rgb(255,251,240)'
readonly PALE_BLUE='rgb(200,200,255)'
readonly PALE_GREEN='rgb(182,222,182)'
readonly BLUE='rgb(0,0,255)'

SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vorlund-desktop.XXXXXX")
TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}
SHOTS=${VORLUND_SCREENSHOTS:-$SESSION_DIR/screenshots}
mkdir -p "$SHOTS"
rm -f "$SHOTS/xvfb-$TEST_NAME"-*.png
GAME_PID=""
GAME_LOG=""
SHOT_COUNT=0
GAME_RUNS=0
# Put into the game's environment: every process the game starts inherits it, so one left behind is found.
GAME_MARK="VORLUND_DESKTOP_RUN=$$.$RANDOM"

end_session() {
    local status=$?
    if game_running; then
        kill -KILL "$GAME_PID" 2>/dev/null || true
    fi
    local pid
    for pid in $(processes_with_mark); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if [ -n "${COMPOSITOR_PID:-}" ]; then
        kill "$COMPOSITOR_PID" 2>/dev/null || true
        wait "$COMPOSITOR_PID" 2>/dev/null || true
    fi
    x_server_stop
    rm -rf "$SESSION_DIR"
    exit "$status"
}
trap end_session EXIT

# Starts a private X server (scripts/x-server.sh); DISPLAY names it afterwards. SCREEN_SIZE (default
# 1280x1024) sets the screen's size.
start_x_server() {
    x_server_start "$SESSION_DIR" "${SCREEN_SIZE:-1280x1024}x24" || fail "Xvfb did not start"
}

# Starts weston inside the X server as a nested Wayland desktop (its X11 back end, one output filling the screen at
# its top-left, so screen points are the desktop's points and xdotool's input reaches its clients). Afterwards the
# game starts as a Wayland client of it, without an X display (start_game).
start_wayland_desktop() {
    local size=${SCREEN_SIZE:-1280x1024}
    command -v weston >/dev/null || skip "weston is not installed"
    [ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] \
        || skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
    mkdir -p "$SESSION_DIR/runtime"
    chmod 700 "$SESSION_DIR/runtime"
    WAYLAND_SOCKET_NAME=vorlund-test-$$
    XDG_RUNTIME_DIR="$SESSION_DIR/runtime" weston --backend=x11-backend.so --use-pixman --output-count=1 \
        --width="${size%x*}" --height="${size#*x}" --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 \
        --no-config >"$SESSION_DIR/weston.log" 2>&1 &
    COMPOSITOR_PID=$!
    local tries=0
    until [ -S "$SESSION_DIR/runtime/$WAYLAND_SOCKET_NAME" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { cat "$SESSION_DIR/weston.log" >&2; fail "weston did not start"; }
        sleep 0.1
    done
    GAME_PLATFORM=wayland
}

# Starts the game's executable given by path (and any arguments after it), with its own home, runtime folder and no
# session bus. With GAME_USER set (and run as root), the game runs as that user, as a player would run an installed
# game.
start_game() {
    local executable=$1 as_user=()
    shift
    mkdir -p "$SESSION_DIR/home" "$SESSION_DIR/runtime"
    chmod 700 "$SESSION_DIR/runtime"
    if [ -n "${GAME_USER:-}" ]; then
        chmod 711 "$SESSION_DIR"
        chown -R "$GAME_USER" "$SESSION_DIR/home" "$SESSION_DIR/runtime"
        as_user=(runuser -u "$GAME_USER" --)
    fi
    # On the Wayland desktop the game has no X display to fall back to; its protocol log shows what it asked for.
    local platform=(-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
    if [ "${GAME_PLATFORM:-xcb}" = wayland ]; then
        platform=(-u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland)
    fi
    GAME_LOG="$SESSION_DIR/game-$((++GAME_RUNS)).log"
    "${as_user[@]}" env -u SESSION_MANAGER -u XAUTHORITY "${platform[@]}" "$GAME_MARK" \
        HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$SESSION_DIR/runtime" XDG_CONFIG_HOME="$SESSION_DIR/home/.config" \
        DBUS_SESSION_BUS_ADDRESS=disabled: "$executable" "$@" >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

game_running() {
    [ -n "$GAME_PID" ] && [ -r "/proc/$GAME_PID/stat" ] || return 1
    local state
    state=$(awk '{ print $3 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Prints the id of the visible top-level window whose title is exactly the given text, waiting for it.
wait_for_window() {
    local title=$1 seconds=${2:-30} id deadline
    deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        game_running || fail "the game ended while waiting for the window \"$title\""
        sleep 0.2
    done
    fail "no window \"$title\" within $seconds s"
}

window_visible() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]
}

wait_until_gone() {
    local title=$1 seconds=${2:-10} deadline
    deadline=$((SECONDS + seconds))
    while window_visible "$title"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window \"$title\" is still shown after $seconds s"
        sleep 0.2
    done
}

# Sets WIN_X, WIN_Y, WIN_W, WIN_H to a window's place and size on the screen.
window_geometry() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=-?[0-9]+$')"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# Clicks at a screen point given as "x y" (one argument or two).
click_at() {
    local x y
    read -r x y <<<"$*"
    align_wayland_pointer
    xdotool mousemove --sync "$x" "$y" click 1
}

# Weston's X11 back end moves its own pointer by the X pointer's steps from the last position it saw, which is
# not where the pointer stands when weston's window appeared under it; its clicks then land elsewhere (on the
# panel's terminal launcher, say). Its pointer stops at the screen's edges, so a move to one corner, to the
# opposite one and back brings both pointers to the same place. Done once, before the first click on Wayland.
align_wayland_pointer() {
    [ "${GAME_PLATFORM:-xcb}" = wayland ] && [ -z "${WAYLAND_POINTER_ALIGNED:-}" ] || return 0
    local size=${SCREEN_SIZE:-1280x1024}
    xdotool mousemove --sync 0 0 mousemove --sync $((${size%x*} - 1)) $((${size#*x} - 1)) mousemove --sync 0 0
    WAYLAND_POINTER_ALIGNED=1
}

# Saves the whole screen as the next numbered screenshot of this test; SHOT names the file.
screenshot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    SHOT=$(printf '%s/xvfb-%s-%02d-%s.png' "$SHOTS" "$TEST_NAME" "$SHOT_COUNT" "$1")
    import -window root "$SHOT"
}

# Counts the pixels of one colour in a region (WxH+X+Y) of a picture.
count_colour() {
    local picture=$1 region=$2 colour=$3
    convert "$picture" -crop "$region" +repage -alpha off -fill black +opaque "$colour" \
        -fill white -opaque "$colour" -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

# Takes screenshots (named after the step) until one shows the colour in the region; fails after the given time.
wait_for_colour() {
    local step=$1 region=$2 colour=$3 seconds=${4:-10} deadline
    deadline=$((SECONDS + seconds))
    while true; do
        screenshot "$step"
        [ "$(count_colour "$SHOT" "$region" "$colour")" -gt 0 ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        rm -f "$SHOT"
        SHOT_COUNT=$((SHOT_COUNT - 1))
        sleep 0.3
    done
}

# Finds the shown drawing area (the cream rectangle of 30 x 14 cells) in a screenshot. Sets AREA_X, AREA_Y
# (screen position), CELL (the cell size) and PANEL_X, PANEL_Y (the tab panel that holds the area at (8, 48)).
locate_drawing_area() {
    local box
    box=$(convert "$1" -alpha off -fill black +opaque "$CREAM" -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no drawing area on the screen ($box)"
    local width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}
    AREA_X=${BASH_REMATCH[3]} AREA_Y=${BASH_REMATCH[4]}
    CELL=$((width / 30))
    if [ $((CELL * 30)) -ne "$width" ] || [ $((CELL * 14)) -ne "$height" ]; then
        fail "the drawing area measures ${width}x${height}, not 30 x 14 cells"
    fi
    PANEL_X=$((AREA_X - 8)) PANEL_Y=$((AREA_Y - 48))
}

# The screen centres of a button of the tab panel (left and top on the panel; all buttons measure 193 x 41), and
# of a cell (column, row from 1) of the left or right grid.
button_centre() {
    echo "$((PANEL_X + $1 + 96)) $((PANEL_Y + $2 + 20))"
}
left_cell_centre() {
    echo "$((AREA_X + 200 + ($1 - 1) * CELL + CELL / 2)) $((AREA_Y + 60 + ($2 - 1) * CELL + CELL / 2))"
}
right_cell_centre() {
    echo "$((AREA_X + 200 + (11 + $1) * CELL + CELL / 2)) $((AREA_Y + 60 + ($2 - 1) * CELL + CELL / 2))"
}
screen_region() {
    echo "${SCREEN_SIZE:-1280x1024}+0+0"
}
left_grid_region() {
    echo "$((10 * CELL))x$((10 * CELL))+$((AREA_X + 200))+$((AREA_Y + 60))"
}
right_grid_region() {
    echo "$((10 * CELL))x$((10 * CELL))+$((AREA_X + 200 + 12 * CELL))+$((AREA_Y + 60))"
}

# Waits until the screen has not changed for the given seconds: the computer's turn, with its pauses between
# shots, is over.
wait_until_still() {
    local quiet=$1 seconds=${2:-60} last="" now since deadline
    since=$SECONDS deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(import -window root rgb:- | md5sum)
        if [ "$now" != "$last" ]; then
            last=$now since=$SECONDS
        elif [ $((SECONDS - since)) -ge "$quiet" ]; then
            return 0
        fi
        game_running || fail "the game ended while it should be running"
        sleep 0.3
    done
    fail "the screen kept changing for $seconds s"
}

# Fails unless the window carries the game's icon, in small and large sizes, within the given seconds (10 by
# default): the game sets it once its first frame is on the screen.
expect_game_icon() {
    local sizes="" deadline=$((SECONDS + ${3:-10}))
    while true; do
        sizes=$({ xprop -id "$1" _NET_WM_ICON 2>/dev/null || true; } | { grep -o 'Icon ([0-9]* x [0-9]*)' || true; } |
            tr '\n' ' ')
        case "$sizes" in
            *"Icon (16 x 16)"*"Icon (48 x 48)"*) return 0 ;;
        esac
        [ "$SECONDS" -lt "$deadline" ] || break
        game_running || fail "the game ended while waiting for the icon of the window \"$2\""
        sleep 0.2
    done
    fail "the window $1 (\"$2\") has no icon in 16 and 48 pixels after ${3:-10} s: ${sizes:-none}"
}

# Closes a window as a window manager's close button does, with a WM_DELETE_WINDOW message.
close_window() {
    "$WM_CLOSE" "$1" || fail "could not send WM_DELETE_WINDOW to window $1"
}

# Waits for the game to end and checks that it ended with exit code 0.
expect_clean_exit() {
    local seconds=${1:-10} deadline status=0
    deadline=$((SECONDS + seconds))
    while game_running; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the game is still running $seconds s after its window was closed"
        sleep 0.1
    done
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || fail "the game ended with exit code $status"
}

processes_with_mark() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "$GAME_MARK"; then
            basename "$(dirname "$environ")"
        fi
    done
}

# Fails when any process the game started (a sound server, a session bus) outlived it.
expect_no_leftovers() {
    local pid names=""
    for pid in $(processes_with_mark); do
        names="$names $pid:$(cat "/proc/$pid/comm" 2>/dev/null || echo '?')"
    done
    [ -z "$names" ] || fail "processes started by the game outlived it:$names"
}
