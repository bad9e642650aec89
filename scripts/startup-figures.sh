#!/bin/sh
# Start-up figures of the built game on a virtual X screen, medians of RUNS starts (default 5): time from launch
# to the visible main window, time from process start to the first painted frame (window_startup_bench), peak
# resident memory, and CPU time used while idle for 10 s after start-up with both sound options off.
# Usage: sh scripts/startup-figures.sh [BUILD]    (needs xvfb and xdotool)
set -eu
BUILD=${1:-build}
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-10}
GAME_DIR="$BUILD/game"
STARTUP_BENCH="$BUILD/bench/window/window_startup_bench"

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

ticks_per_second=$(getconf CLK_TCK)
: >"$work/visible" >"$work/rss" >"$work/idle"
run=1
while [ "$run" -le "$RUNS" ]; do
    started=$(now_ms)
    "$work/game/vorlund" &
    game_pid=$!
    tries=0
    until xdotool search --onlyvisible --pid "$game_pid" --name '^Vorlund 1.0$' >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -le 2000 ] || { echo "startup-figures: the window did not appear" >&2; exit 1; }
        sleep 0.005
    done
    echo $(($(now_ms) - started)) >>"$work/visible"
    sleep 1
    before=$(cpu_ticks "$game_pid")
    sleep "$IDLE_SECONDS"
    after=$(cpu_ticks "$game_pid")
    echo $(((after - before) * 1000 / ticks_per_second)) >>"$work/idle"
    awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status" >>"$work/rss"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    run=$((run + 1))
done

echo "game on Xvfb, median of $RUNS starts:"
echo "  launch to visible main window: $(median <"$work/visible") ms   (runs: $(tr '\n' ' ' <"$work/visible"))"
echo "  peak resident memory (start-up and ${IDLE_SECONDS} s idle): $(median <"$work/rss") kB"
echo "  CPU time while idle for ${IDLE_SECONDS} s, sounds off: $(median <"$work/idle") ms   (runs: $(tr '\n' ' ' <"$work/idle"))"

if [ -x "$STARTUP_BENCH" ]; then
    : >"$work/paint"
    run=1
    while [ "$run" -le "$RUNS" ]; do
        "$STARTUP_BENCH" "$work/game/" 2>/dev/null | sed -n 's/.*process_to_first_paint=\([0-9]*\).*/\1/p' >>"$work/paint"
        run=$((run + 1))
    done
    echo "  process start to first painted frame (window_startup_bench, xcb): $(median <"$work/paint") ms   (runs: $(tr '\n' ' ' <"$work/paint"))"
fi
