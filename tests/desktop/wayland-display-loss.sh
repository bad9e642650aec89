#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The Wayland compositor dying under the game: a private headless weston is killed once the game's window has drawn
# its first frame, with «Звук моря» turned off by the stored options as the window appeared. The game must save the
# options as the window showed them and end with exit code 1, as it does when the X server dies (session-end.sh):
# with QT_LOGGING_RULES="vorlund.*=true" it tells what it saved, without rules it prints nothing.
# Usage: wayland-display-loss.sh GAME-FOLDER
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

game_folder=${1:?usage: wayland-display-loss.sh GAME-FOLDER}
command -v weston >/dev/null || skip "weston is not installed"
[ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] \
    || skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
[ -x "$game_folder/vorlund" ] || fail "no game in $game_folder"

cp -r "$game_folder" "$SESSION_DIR/game"
settings="$SESSION_DIR/game/Vorlund.ini"
mkdir -p "$SESSION_DIR/runtime"
chmod 700 "$SESSION_DIR/runtime"
GAME_PLATFORM=wayland

# A headless weston of its own (no X server, no input), on a socket no other run uses.
start_weston() {
    WAYLAND_SOCKET_NAME=wayland-vorlund-loss-$$-$1
    XDG_RUNTIME_DIR="$SESSION_DIR/runtime" weston --backend=headless-backend.so --use-pixman --width=1280 \
        --height=1024 --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 --no-config >"$SESSION_DIR/weston-$1.log" 2>&1 &
    COMPOSITOR_PID=$!
    local deadline=$((SECONDS + 30))
    until [ -S "$SESSION_DIR/runtime/$WAYLAND_SOCKET_NAME" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$SESSION_DIR/weston-$1.log" >&2; fail "weston did not start"; }
        sleep 0.05
    done
}

# The game's protocol log (WAYLAND_DEBUG=client) shows the main window's first buffer handed to the compositor: by
# then the window has been shown and its stored options applied.
first_frame_drawn() {
    awk '/xdg_toplevel@[0-9]+\.set_title\("Vorlund 1\.0"\)/ { titled = 1 }
         titled && /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ { found = 1; exit }
         END { exit !found }' "$GAME_LOG"
}

# One run: starts the game on weston, waits for its first frame, kills weston and checks the exit code and the file.
lose_compositor() {
    local run=$1 status=0 deadline
    printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=no\nCheckBoxSound2_Checked=TRUE\n; mine\n' >"$settings"
    start_weston "$run"
    start_game "$SESSION_DIR/game/vorlund"
    deadline=$((SECONDS + 60))
    until first_frame_drawn; do
        game_running || fail "$run: the game ended before its window drew a frame"
        [ "$SECONDS" -lt "$deadline" ] || fail "$run: the game's window drew no frame within 60 s"
        sleep 0.1
    done
    kill -KILL "$COMPOSITOR_PID"
    wait "$COMPOSITOR_PID" 2>/dev/null || true
    COMPOSITOR_PID=""
    deadline=$((SECONDS + 10))
    while game_running; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$run: the game is still running 10 s after weston died"
        sleep 0.05
    done
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 1 ] || fail "$run: the game ended with exit code $status when weston died, not 1"
    grep -qx 'CheckBoxSound1_Checked=FALSE' "$settings" || fail "$run: «Звук моря» was not saved: $(cat "$settings")"
    grep -qx 'CheckBoxSound2_Checked=TRUE' "$settings" || fail "$run: «Звук выстрела» was not kept: $(cat "$settings")"
    grep -qx '; mine' "$settings" || fail "$run: the player's own line was lost"
}

QT_LOGGING_RULES="vorlund.*=true" lose_compositor told
for line in "vorlund.window: the display is gone (The Wayland connection" \
    "): the options were saved (sea off, shots on); the game ends with exit code 1" \
    "vorlund.settings: saved $settings"; do
    grep -qF "$line" "$GAME_LOG" || fail "with vorlund.*=true the game did not print \"$line\""
done
echo "weston killed under the game: saved, exit code 1, and told"

unset QT_LOGGING_RULES QT_LOGGING_CONF
lose_compositor silent
# What is left once the protocol log's lines ("[1234.567] -> wl_surface@3.commit()") are taken out.
printed=$(grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$GAME_LOG" || true)
[ -z "$printed" ] || fail "without logging rules the game printed: $(head -c 400 <<<"$printed")"
echo "weston killed under the game without logging rules: saved, exit code 1, nothing printed"
