#!/bin/bash
# A screen reader's view of a match played by keys: the game in a private X server with an accessibility bus of its
# own (a private session bus and at-spi2-core), key presses from xdotool, and a listener on python3-pyatspi that
# checks the grids, the focus events as the cursor moves, the placing feedback and the outcome of the player's and
# the computer's shots (atspi_play.py). Orca itself runs beside it when installed, at its default settings in a
# Russian locale, speaking through a private speech-dispatcher (espeak-ng into a private PulseAudio null sink);
# its debug log must show what it spoke: one cell per move within 25 characters, each notice once, nothing of
# the message label that restates a shot (orca_speech.py).
# Usage: atspi-keyboard.sh <folder of the built game>
source "$(dirname "$0")/xsession.sh"
# shellcheck source=tests/sound/pulse-server.sh
source "$(dirname "$0")/../sound/pulse-server.sh"

GAME_DIR=$1
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

require_tools dbus-daemon dbus-send
[ -x "$BUS_LAUNCHER" ] || skip "at-spi2-core is not installed"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

# Every process of the accessibility session carries this mark, so all of them are found and ended.
BUS_MARK="VORLUND_ATSPI_RUN=$$.$RANDOM"
end_bus() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "$BUS_MARK"; then
            pid=$(basename "$(dirname "$environ")")
            [ "$pid" != "$$" ] && kill -TERM "$pid" 2>/dev/null || true
        fi
    done
}
# end_session reports the test's status, so it is handed on past end_bus.
trap 'status=$?; set +e; end_bus; stop_pulse_server; (exit $status); end_session' EXIT

start_x_server
mkdir -p "$SESSION_DIR/home" "$SESSION_DIR/runtime" "$SESSION_DIR/orca"
chmod 700 "$SESSION_DIR/runtime"
export HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$SESSION_DIR/runtime" XDG_CONFIG_HOME="$SESSION_DIR/home/.config"
unset WAYLAND_DISPLAY SESSION_MANAGER

# The session bus and the accessibility bus, private to this test.
DBUS_SESSION_BUS_ADDRESS=$(env "$BUS_MARK" dbus-daemon --session --fork --print-address=1 \
    --address="unix:path=$SESSION_DIR/runtime/bus") || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
env "$BUS_MARK" "$BUS_LAUNCHER" --launch-immediately >"$SESSION_DIR/bus-launcher.log" 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    fail "the accessibility bus did not start: $(cat "$SESSION_DIR/bus-launcher.log")"
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true

# The registry is started before anyone else joins the bus: a game that starts it itself may ask it for the
# listeners while it is still starting, and then send nothing.
"$PYTHON" -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' 2>/dev/null ||
    fail "the accessibility registry does not answer"

ORCA_LOG="$SESSION_DIR/orca-debug.log"
ORCA=""
if command -v orca >/dev/null && command -v speech-dispatcher >/dev/null && command -v pulseaudio >/dev/null &&
    start_pulse_server "$SESSION_DIR/pulse"; then
    ORCA=$(command -v orca)
    # Orca waits on its speech server: one of the session's own, speaking into the null sink, never one Orca
    # spawns with the machine's sound output.
    speechd_conf="$SESSION_DIR/speechd"
    cp -r /etc/speech-dispatcher "$speechd_conf"
    printf 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\nAudioOutputMethod "pulse"\nDefaultLanguage "ru"\n' \
        >>"$speechd_conf/speechd.conf"
    export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
    env "$BUS_MARK" speech-dispatcher --run-single --timeout 0 --config-dir "$speechd_conf" \
        --socket-path "$XDG_RUNTIME_DIR/speechd.sock" --log-dir "$SESSION_DIR" >"$SESSION_DIR/speechd.out" 2>&1 &
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/speechd.sock" ] && break
        sleep 0.1
    done
fi
if [ -n "$ORCA" ]; then
    # A Russian-speaking player, Orca at its default settings (an empty settings folder), started without the
    # launcher's "--replace", which would end every other Orca of the same user.
    env "$BUS_MARK" LANG=ru_RU.UTF-8 LANGUAGE=ru "$PYTHON" "$HERE/run_orca.py" "$SESSION_DIR/orca" "$ORCA_LOG" \
        >"$SESSION_DIR/orca.out" 2>&1 &
    ORCA_PID=$!
    for _ in $(seq 100); do
        grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null && break
        sleep 0.1
    done
fi

GAME_LOG="$SESSION_DIR/game.log"
env "$GAME_MARK" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$GAME_DIR/vorlund" >"$GAME_LOG" 2>&1 &
GAME_PID=$!
wait_for_window "Vorlund 1.0" >/dev/null

# Orca writes its log through a buffer: it is complete once Orca has ended. VORLUND_ORCA_LOG_COPY keeps it for a
# look by hand.
end_orca() {
    [ -n "$ORCA" ] || return 0
    kill -TERM "$ORCA_PID" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$ORCA_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "${VORLUND_ORCA_LOG_COPY:-}" ]; then cp "$ORCA_LOG" "$VORLUND_ORCA_LOG_COPY"; fi
}

played=0
"$PYTHON" "$HERE/atspi_play.py" "$SESSION_DIR/atspi-events.jsonl" 2> >(grep -v 'dbind-WARNING\|^$' >&2) || played=$?
[ "$played" = 0 ] || { end_orca; fail "the screen reader's view is wrong (events above)"; }
expect_clean_exit 10

if [ -n "$ORCA" ]; then
    end_orca
    "$PYTHON" "$HERE/orca_speech.py" "$ORCA_LOG" || fail "Orca did not speak as a blind player needs (above)"
else
    echo "Orca, speech-dispatcher or PulseAudio is not installed: the listener alone checked what a reader receives"
fi
