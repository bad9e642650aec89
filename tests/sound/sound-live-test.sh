#!/bin/sh
# Hears the game's sounds without a sound card: starts a PulseAudio server of its own with a null sink, lets
# the driver play the sounds through the real back end while it records the sink's monitor, and checks each
# recorded stretch with `sox stat`: the loud ones must be clearly audible, the quiet ones silent.
#
#   sound-live-test.sh DRIVER APP_DIR
#
# Exits 77 (skipped) when PulseAudio or sox is not installed.
set -eu

driver=$1
appdir=$2

for tool in pulseaudio pactl parec sox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: '$tool' is not installed; hearing the sounds needs pulseaudio, pulseaudio-utils and sox"
        exit 77
    fi
done

work=$(mktemp -d)
# shellcheck source=tests/sound/pulse-server.sh
. "$(dirname "$0")/pulse-server.sh"
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    stop_pulse_server
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The server and its clients keep everything in the temporary folder: runtime files, cookie, configuration.
mkdir -p "$work/out"
export XDG_RUNTIME_DIR="$work/pulse/run" HOME="$work/pulse/home" XDG_CONFIG_HOME="$work/pulse/home/.config"
export DBUS_SESSION_BUS_ADDRESS=disabled:
start_pulse_server "$work/pulse" || { echo "FAILED: the PulseAudio server did not start" >&2; exit 1; }
sink=$PULSE_SINK

"$driver" "$appdir" "$work/out" "$sink.monitor"

failed=0
count=0
for stretch in "$work"/out/*.raw; do
    [ -e "$stretch" ] || break
    count=$((count + 1))
    name=$(basename "$stretch" .raw)
    figures=$(sox -t raw -r 22050 -e signed-integer -b 16 -c 1 "$stretch" -n stat 2>&1)
    rms=$(echo "$figures" | awk '/^RMS +amplitude/ { print $3 }')
    peak=$(echo "$figures" | awk '/^Maximum amplitude/ { print $3 }')
    case "$name" in
    *.loud) verdict=$(awk -v r="$rms" 'BEGIN { print (r > 0.01 ? "ok" : "FAILED: not heard") }') ;;
    *.quiet) verdict=$(awk -v r="$rms" 'BEGIN { print (r < 0.001 ? "ok" : "FAILED: not silent") }') ;;
    *) verdict="FAILED: unknown kind" ;;
    esac
    printf '%-40s RMS %-9s peak %-9s %s\n' "$name" "$rms" "$peak" "$verdict"
    case "$verdict" in ok) ;; *) failed=1 ;; esac
done
if [ "$count" -lt 14 ]; then
    echo "FAILED: the driver left $count stretches, not 14" >&2
    exit 1
fi
exit "$failed"
