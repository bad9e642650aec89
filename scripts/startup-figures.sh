#!/bin/sh
# Start-up figures of the built game on a virtual X screen, medians of RUNS starts each (default 5):
#  - from launch to the main window visible (mapped, viewable) and to its first frame drawn, taken from the X
#    server's own notices by window_visible_watch;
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
TITLE="Vorlund 1.0"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "startup-figures: $tool is missing, skipped"; exit 0; }
done
[ -x "$GAME_DIR/vorlund" ] || { echo "startup-figures: no game at $GAME_DIR/vorlund, skipped"; exit 0; }

SCRIPT_NAME=startup-figures
. "$(dirname "$0")/xvfb-session.sh"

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
: >"$work/visible" >"$work/frame" >"$work/polled" >"$work/rss" >"$work/idle"

echo "game on Xvfb, median of $RUNS starts:"
if [ -x "$WATCH" ]; then
    run=1
    while [ "$run" -le "$RUNS" ]; do
        report=$("$WATCH" "$TITLE" "$work/game/vorlund") || { echo "startup-figures: the window did not appear" >&2; exit 1; }
        game_pid=$(echo "$report" | sed -n 's/.*pid=\([0-9]*\).*/\1/p')
        echo "$report" | sed -n 's/.*visible_ms=\([0-9.]*\).*/\1/p' >>"$work/visible"
        echo "$report" | sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' >>"$work/frame"
        idle_and_memory "$game_pid"
        game_pid=""
        run=$((run + 1))
    done
    echo "  launch to main window visible (X server's map notice): $(median <"$work/visible") ms   (runs: $(runs_of "$work/visible"))"
    echo "  launch to its first frame drawn (X server's damage notice): $(median <"$work/frame") ms   (runs: $(runs_of "$work/frame"))"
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
