#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The game on a Wayland desktop whose screen has scale 2 (a private headless weston, its output at twice the
# pixels per point, no X server): the drawing area on the screen must be, pixel for pixel, the picture that a start
# at scale 2 makes (the same area grabbed on Qt's offscreen platform with QT_SCALE_FACTOR=2): twice the size, lines
# one device pixel wide, nothing blurred by stretching a picture of scale 1. Screenshots go to VORLUND_SCREENSHOTS.
# Usage: wayland-scale.sh GAME-FOLDER AREA-PICTURE-HELPER
TEST_NAME=wayland-scale
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"
set -E
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

game_folder=${1:?usage: wayland-scale.sh GAME-FOLDER AREA-PICTURE-HELPER}
area_picture=${2:?usage: wayland-scale.sh GAME-FOLDER AREA-PICTURE-HELPER}
for tool in weston weston-screenshooter convert compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] \
    || skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"
[ -x "$area_picture" ] || fail "no area-picture helper at $area_picture"
readonly SCALE=2

# The picture of a start at scale 2, made without any window system.
made=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$SCALE DBUS_SESSION_BUS_ADDRESS=disabled: HOME="$SESSION_DIR" \
    XDG_RUNTIME_DIR="$SESSION_DIR" timeout 60 "$area_picture" "$game_folder" "$SESSION_DIR/start-at-2.png") \
    || fail "the offscreen start at scale $SCALE made no picture of its area"
[[ "$made" == *"at device pixel ratio $SCALE" ]] || fail "the offscreen start's area is not at ratio $SCALE: $made"
reference_size=$(convert "$SESSION_DIR/start-at-2.png" -format '%wx%h' info:)
echo "a start at scale $SCALE: the area has $reference_size pixels"

# Weston without any display: its headless output of 1280 x 1024 points has 2560 x 2048 pixels. Screenshots are
# taken by weston-screenshooter, which weston lets in only with --debug.
mkdir -p "$SESSION_DIR/runtime" "$SESSION_DIR/taken"
chmod 700 "$SESSION_DIR/runtime"
WAYLAND_SOCKET_NAME=wayland-vorlund-scale-$$
XDG_RUNTIME_DIR="$SESSION_DIR/runtime" weston --backend=headless-backend.so --use-pixman --width=1280 \
    --height=1024 --scale=$SCALE --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 --no-config --debug \
    >"$SESSION_DIR/weston.log" 2>&1 &
COMPOSITOR_PID=$!
tries=0
until [ -S "$SESSION_DIR/runtime/$WAYLAND_SOCKET_NAME" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || { cat "$SESSION_DIR/weston.log" >&2; fail "weston did not start within 30 s"; }
    sleep 0.1
done
GAME_PLATFORM=wayland

# Saves the whole output as the next numbered screenshot of this test; SHOT names the file.
weston_screenshot() {
    rm -f "$SESSION_DIR/taken/"*
    local started=$SECONDS
    (cd "$SESSION_DIR/taken" && XDG_RUNTIME_DIR="$SESSION_DIR/runtime" WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" \
        timeout 60 weston-screenshooter) || fail "weston-screenshooter failed"
    SHOT_COUNT=$((SHOT_COUNT + 1))
    SHOT=$(printf '%s/xvfb-%s-%02d-%s.png' "$SHOTS" "$TEST_NAME" "$SHOT_COUNT" "$1")
    mv "$SESSION_DIR/taken/"*.png "$SHOT"
    echo "screenshot $SHOT_COUNT took $((SECONDS - started)) s"
}

# The first and last of the screenshot's rows (with "1x2048", field 2) or columns ("2560x1", field 1) that hold more
# than 64 pixels of the area's cream: the area's edges, whatever few cream pixels the window's sea picture has.
cream_span() {
    convert "$SHOT" -alpha off -fill black +opaque "$CREAM" -fill white -opaque "$CREAM" -colorspace gray \
        -scale "$1!" -depth 16 txt:- \
        | awk -F'[,:() ]+' -v field="$2" -v least=$((64 * 65535 / 2560)) \
            'NR > 1 && $4 > least { if (first == "") first = $field; last = $field }
             END { if (first != "") print first, last - first + 1 }'
}

# Finds the drawing area in the screenshot SHOT and cuts it out; returns 1 while the screen shows no area of the
# reference's size (the window not drawn yet, or drawn at another scale).
cut_out_area() {
    local rows columns height width
    rows=$(cream_span 1x2048 2) columns=$(cream_span 2560x1 1)
    [ -n "$rows" ] && [ -n "$columns" ] || return 1
    read -r AREA_Y height <<<"$rows"
    read -r AREA_X width <<<"$columns"
    AREA_SIZE=${width}x$height
    [ "$AREA_SIZE" = "$reference_size" ] || return 1
    convert "$SHOT" -crop "$AREA_SIZE+$AREA_X+$AREA_Y" +repage -alpha off "$SESSION_DIR/on-screen.png"
}

# Screenshots until the area on the screen is, pixel for pixel, the start at scale 2 (the first frame may come
# before the window knows its screen's scale; a loaded machine draws late). A blurred or oversampled area never is.
cp -r "$game_folder" "$SESSION_DIR/game"
start_game "$SESSION_DIR/game/vorlund"
echo "the game started; waiting for its drawing area at scale $SCALE"
deadline=$((SECONDS + 90))
differing="no drawing area of $reference_size pixels on the screen"
while true; do
    weston_screenshot area
    if cut_out_area; then
        differing=$(compare -metric AE "$SESSION_DIR/on-screen.png" "$SESSION_DIR/start-at-2.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && break
        differing="$differing pixels of the area at ($AREA_X, $AREA_Y) differ from a start at scale 2"
    fi
    game_running || fail "the game ended before its drawing area was shown ($differing)"
    [ "$SECONDS" -lt "$deadline" ] || fail "after 90 s: $differing (last screenshot $SHOT)"
    rm -f "$SHOT"
    SHOT_COUNT=$((SHOT_COUNT - 1))
    sleep 0.3
done
echo "the area after $SECONDS s: $AREA_SIZE pixels at ($AREA_X, $AREA_Y), as a start at scale 2"
grep -q 'wl_surface@[0-9]*\.set_buffer_scale(2)' "$GAME_LOG" || fail "the game's window never drew at scale 2"

kill "$GAME_PID"
expect_clean_exit 10
expect_no_leftovers
echo "the drawing area on weston at scale 2 is a start's at scale 2 and the game closed cleanly"
