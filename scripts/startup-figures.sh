#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Start-up figures of the built game on a virtual X screen, medians of RUNS starts each (default 5):
#  - from launch to the main window visible (mapped, viewable) and to its first frame drawn, taken from the X
#    server's own notices by window_visible_watch, and the proportional set size (PSS: shared libraries counted by
#    their share) a second after the window shows; beside the same figures of a bare Qt Widgets window of the same
#    size (window_bare), and of the same window showing one line of text (window_bare --label: the floor of any
#    window that draws text), started alternately with the game in the same X server;
#  - on a Wayland desktop (weston, headless, software rendering), from launch to the first frame the game hands
#    to the compositor (the first commit of a buffer in its own protocol log), beside the X11 figure;
#  - from launch to the main window visible as a script polling `xdotool search --onlyvisible` sees it (this
#    adds the poll's own latency: each xdotool run is a process start and an X connection of its own);
#  - the peak resident memory of a start and the CPU time used while idle for IDLE_SECONDS after it, both sound
#    options off;
#  - process start to the first painted frame and the steps in between, from inside (window_startup_bench).
# Usage: sh scripts/startup-figures.sh [BUILD]    (needs xvfb and xdotool)
set -eu
BUILD=${1:-build}
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-10}
GAME_DIR="$BUILD/game"
WATCH="$BUILD/bench/window/window_visible_watch"
STARTUP_BENCH="$BUILD/bench/window/window_startup_bench"
BARE="$BUILD/bench/window/window_bare"
TITLE="Vorlund 1.0"
BARE_TITLE="Bare Qt window"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "startup-figures: $tool is missing, skipped"; exit 0; }
done
[ -x "$GAME_DIR/vorlund" ] || { echo "startup-figures: no game at $GAME_DIR/vorlund, skipped"; exit 0; }

SCRIPT_NAME=startup-figures
. "$(dirname "$0")/xvfb-session.sh"

# A runtime folder of its own, as a desktop session gives every program.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# A copy of the game folder whose stored options turn both sounds off.
cp -r "$GAME_DIR" "$work/game"
printf '[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=FALSE\n' >"$work/game/Vorlund.ini"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
runs_of() { tr '\n' ' ' <"$1"; }

# Ends a game this script started, whether or not it is this shell's child, and waits until it has gone.
stop_game() {
    kill "$1" 2>/dev/null || true
    tries=0
    while [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ] && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.01
    done
    wait "$1" 2>/dev/null || true
}

# The idle CPU time and peak memory of the running game $1, then the game is stopped.
idle_and_memory() {
    sleep 1
    before=$(cpu_ticks "$1")
    sleep "$IDLE_SECONDS"
    after=$(cpu_ticks "$1")
    echo $(((after - before) * 1000 / ticks_per_second)) >>"$work/idle"
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" >>"$work/rss"
    stop_game "$1"
}

ticks_per_second=$(getconf CLK_TCK)
: >"$work/visible" >"$work/frame" >"$work/polled" >"$work/rss" >"$work/idle" >"$work/pss"
: >"$work/bare-visible" >"$work/bare-frame" >"$work/bare-pss"
: >"$work/label-visible" >"$work/label-frame" >"$work/label-pss"
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# One start of a program under window_visible_watch: watch_start TITLE PREFIX PROGRAM [ARGUMENTS...]; its figures
# go to the files named by the prefix.
watch_start() {
    title=$1 prefix=$2
    shift 2
    report=$("$WATCH" "$title" "$@") || { echo "startup-figures: the window \"$title\" did not appear" >&2; exit 1; }
    game_pid=$(echo "$report" | sed -n 's/.*pid=\([0-9]*\).*/\1/p')
    echo "$report" | sed -n 's/.*visible_ms=\([0-9.]*\).*/\1/p' >>"$work/${prefix}visible"
    echo "$report" | sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' >>"$work/${prefix}frame"
    sleep 1
    pss_kb "$game_pid" >>"$work/${prefix}pss"
}

echo "game on Xvfb, median of $RUNS starts:"
if [ -x "$WATCH" ]; then
    run=1
    while [ "$run" -le "$RUNS" ]; do
        # The bare window and the game take turns, so that both meet the same load on the machine.
        if [ -x "$BARE" ]; then
            watch_start "$BARE_TITLE" bare- "$BARE"
            stop_game "$game_pid"
            watch_start "$BARE_TITLE" label- "$BARE" --label
            stop_game "$game_pid"
        fi
        watch_start "$TITLE" "" "$work/game/vorlund"
        idle_and_memory "$game_pid"
        game_pid=""
        run=$((run + 1))
    done
    echo "  launch to main window visible (X server's map notice): $(median <"$work/visible") ms   (runs: $(runs_of "$work/visible"))"
    echo "  launch to its first frame drawn (X server's damage notice): $(median <"$work/frame") ms   (runs: $(runs_of "$work/frame"))"
    if [ -x "$BARE" ]; then
        game_visible=$(median <"$work/visible") bare_visible=$(median <"$work/bare-visible")
        game_frame=$(median <"$work/frame") bare_frame=$(median <"$work/bare-frame")
        game_pss=$(median <"$work/pss") bare_pss=$(median <"$work/bare-pss")
        label_visible=$(median <"$work/label-visible") label_frame=$(median <"$work/label-frame")
        label_pss=$(median <"$work/label-pss")
        echo "  beside a bare Qt Widgets window of the same size, and the same window with one line of text, started alternately:"
        echo "    | measure | game | bare window | with one label | game / bare | game / with one label |"
        echo "    | launch to visible | $game_visible ms | $bare_visible ms | $label_visible ms | $(ratio "$game_visible" "$bare_visible") | $(ratio "$game_visible" "$label_visible") |"
        echo "    | launch to first frame | $game_frame ms | $bare_frame ms | $label_frame ms | $(ratio "$game_frame" "$bare_frame") | $(ratio "$game_frame" "$label_frame") |"
        echo "    | PSS 1 s after visible | $game_pss kB | $bare_pss kB | $label_pss kB | $(ratio "$game_pss" "$bare_pss") | $(ratio "$game_pss" "$label_pss") |"
        echo "    (bare window runs: visible $(runs_of "$work/bare-visible"); PSS $(runs_of "$work/bare-pss"))"
        echo "    (with one label: visible $(runs_of "$work/label-visible"))"
        echo "    (game PSS runs: $(runs_of "$work/pss"))"
    fi
fi

run=1
while [ "$run" -le "$RUNS" ]; do
    started=$(now_ms)
    "$work/game/vorlund" &
    game_pid=$!
    tries=0
    until xdotool search --onlyvisible --pid "$game_pid" --name "^$TITLE\$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -le 2000 ] || { echo "startup-figures: the window did not appear" >&2; exit 1; }
        sleep 0.005
    done
    echo $(($(now_ms) - started)) >>"$work/polled"
    if [ ! -x "$WATCH" ]; then
        idle_and_memory "$game_pid"
    else
        sleep 0.5
        stop_game "$game_pid"
    fi
    game_pid=""
    run=$((run + 1))
done
echo "  launch to main window visible, polled with xdotool search --onlyvisible: $(median <"$work/polled") ms   (runs: $(runs_of "$work/polled"))"
echo "  peak resident memory (start-up and ${IDLE_SECONDS} s idle): $(median <"$work/rss") kB"
echo "  CPU time while idle for ${IDLE_SECONDS} s, sounds off: $(median <"$work/idle") ms   (runs: $(runs_of "$work/idle"))"

# Launch to the first frame on a Wayland desktop: weston's headless back end with software rendering, and the
# game's own protocol log (WAYLAND_DEBUG), whose stamps are the real-time clock in microseconds, modulo 2^32, shown
# in milliseconds, right-aligned in seven places (a stamp below 1000 s starts with a space inside its bracket, so
# it is found by its pattern, not by field). The first frame is the first commit of a surface after a buffer was attached to it.
wayland_first_frame() {
    log="$work/wayland-client.log"
    # Emptied first: the search below may start before the game opens its log, and must not find the last start's.
    : >"$log"
    started=$(date +%s%6N)
    env -u DISPLAY XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY=startup-figures WAYLAND_DEBUG=client \
        QT_QPA_PLATFORM=wayland "$1" 2>"$log" &
    game_pid=$!
    tries=0
    until frame=$(awk '/-> wl_surface@[0-9]+\.attach\(wl_buffer/ { match($0, /wl_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH) }
                       s != "" && index($0, "-> " s ".commit()") { match($0, /[0-9]+\.[0-9]+/); print substr($0, RSTART, RLENGTH); exit }' "$log") \
          && [ -n "$frame" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 1000 ] || { echo "startup-figures: no frame on Wayland" >&2; exit 1; }
        sleep 0.01
    done
    awk -v f="$frame" -v s="$started" 'BEGIN { m = 4294967296; printf "%.1f\n", ((f * 1000 - s % m) % m + m) % m / 1000 }' >>"$2"
    stop_game "$game_pid"
    game_pid=""
}

if command -v weston >/dev/null 2>&1 && [ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ]; then
    wayland_runtime="$work/wayland"
    mkdir -m 700 "$wayland_runtime"
    XDG_RUNTIME_DIR="$wayland_runtime" weston --backend=headless-backend.so --use-pixman --socket=startup-figures \
        --width=1280 --height=800 --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
    weston_pid=$!
    tries=0
    until [ -S "$wayland_runtime/startup-figures" ] || [ "$tries" -gt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
    : >"$work/wayland-frame" >"$work/wayland-bare-frame"
    run=1
    while [ "$run" -le "$RUNS" ]; do
        [ -x "$BARE" ] && wayland_first_frame "$BARE" "$work/wayland-bare-frame"
        wayland_first_frame "$work/game/vorlund" "$work/wayland-frame"
        run=$((run + 1))
    done
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    wayland_frame=$(median <"$work/wayland-frame")
    x11_frame=$(median <"$work/frame")
    echo "  launch to first frame, X11 (Xvfb) against Wayland (weston headless, pixman), median of $RUNS:"
    echo "    | | X11 | Wayland | Wayland / X11 |"
    echo "    | game | $x11_frame ms | $wayland_frame ms | $(ratio "$wayland_frame" "$x11_frame") |"
    [ -x "$BARE" ] && echo "    | bare Qt window | $(median <"$work/bare-frame") ms | $(median <"$work/wayland-bare-frame") ms | $(ratio "$(median <"$work/wayland-bare-frame")" "$(median <"$work/bare-frame")") |"
    echo "    (game on Wayland runs: $(runs_of "$work/wayland-frame"))"
else
    echo "  Wayland first frame: weston or qt6-wayland is missing, skipped"
fi

if [ -x "$STARTUP_BENCH" ]; then
    : >"$work/paint"
    run=1
    while [ "$run" -le "$RUNS" ]; do
        "$STARTUP_BENCH" "$work/game/" 2>/dev/null | tee -a "$work/steps" |
            sed -n 's/.*process_to_first_paint=\([0-9]*\).*/\1/p' >>"$work/paint"
        run=$((run + 1))
    done
    echo "  process start to first painted frame, from inside (window_startup_bench, 10 ms steps): $(median <"$work/paint") ms   (runs: $(runs_of "$work/paint"))"
    echo "  its steps, last run: $(tail -n 1 "$work/steps")"
fi
