# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Sourced (sh or bash): a PipeWire server of the caller's own — `pipewire` with a null sink, WirePlumber linking
# the streams, and `pipewire-pulse` answering PulseAudio clients — with a D-Bus session bus for them and every
# file they keep in a folder the caller names. Runs as root as well (continuous integration); no systemd.
#
#   start_pipewire_server FOLDER  starts it; exports PULSE_SERVER; PULSE_SINK names the sink ("$PULSE_SINK.monitor"
#                                 is its monitor), PULSE_SERVER_PID is `pipewire-pulse`. Returns 1 when it did not
#                                 start.
#   restart_pipewire_pulse        stops `pipewire-pulse` and starts it again on the same socket (the sink stays)
#   stop_pipewire_server          stops all of it (also safe when none runs)

# shellcheck shell=sh
PULSE_SINK=vorlund_test
PULSE_SERVER_PID=""
PIPEWIRE_FOLDER=""
PIPEWIRE_PIDS=""

# Runs a command with the server's environment; `pipewire_env exec ...` in a subshell makes that subshell the
# command itself, so that $! of `(pipewire_env exec ...) &` is the command's own process.
pipewire_env() {
    HOME="$PIPEWIRE_FOLDER/home" XDG_RUNTIME_DIR="$PIPEWIRE_FOLDER/run" XDG_CONFIG_HOME="$PIPEWIRE_FOLDER/home/.config" \
        XDG_STATE_HOME="$PIPEWIRE_FOLDER/home/.state" DBUS_SESSION_BUS_ADDRESS="unix:path=$PIPEWIRE_FOLDER/run/bus" \
        PIPEWIRE_RUNTIME_DIR="$PIPEWIRE_FOLDER/run" "$@"
}

start_pipewire_pulse() {
    (pipewire_env exec pipewire-pulse >>"$PIPEWIRE_FOLDER/pipewire-pulse.log" 2>&1) &
    PULSE_SERVER_PID=$!
    pipewire_tries=0
    # Ready once WirePlumber has made the null sink the default.
    until pipewire_env pactl info 2>/dev/null | grep -q "^Default Sink: $PULSE_SINK\$"; do
        pipewire_tries=$((pipewire_tries + 1))
        if [ "$pipewire_tries" -gt 100 ] || ! kill -0 "$PULSE_SERVER_PID" 2>/dev/null; then
            echo "the PipeWire server did not start:" >&2
            tail -n 20 "$PIPEWIRE_FOLDER"/*.log >&2 || true
            return 1
        fi
        sleep 0.1
    done
}

start_pipewire_server() {
    PIPEWIRE_FOLDER=$1
    mkdir -p "$PIPEWIRE_FOLDER/run" "$PIPEWIRE_FOLDER/home/.config/pipewire/pipewire.conf.d"
    chmod 700 "$PIPEWIRE_FOLDER/run"
    cat >"$PIPEWIRE_FOLDER/home/.config/pipewire/pipewire.conf.d/vorlund-test.conf" <<CONF
context.objects = [
    { factory = adapter
        args = {
            factory.name     = support.null-audio-sink
            node.name        = "$PULSE_SINK"
            media.class      = "Audio/Sink"
            object.linger    = true
            audio.position   = [ FL FR ]
            monitor.channel-volumes = true
        }
    }
]
CONF
    dbus-daemon --session --nofork --address="unix:path=$PIPEWIRE_FOLDER/run/bus" >"$PIPEWIRE_FOLDER/dbus.log" 2>&1 &
    PIPEWIRE_PIDS="$!"
    (pipewire_env exec pipewire >"$PIPEWIRE_FOLDER/pipewire.log" 2>&1) &
    PIPEWIRE_PIDS="$PIPEWIRE_PIDS $!"
    pipewire_tries=0
    until [ -S "$PIPEWIRE_FOLDER/run/pipewire-0" ]; do
        pipewire_tries=$((pipewire_tries + 1))
        [ "$pipewire_tries" -le 100 ] || { cat "$PIPEWIRE_FOLDER/pipewire.log" >&2; return 1; }
        sleep 0.1
    done
    (pipewire_env exec wireplumber >"$PIPEWIRE_FOLDER/wireplumber.log" 2>&1) &
    PIPEWIRE_PIDS="$PIPEWIRE_PIDS $!"
    PULSE_SERVER="unix:$PIPEWIRE_FOLDER/run/pulse/native"
    export PULSE_SERVER
    start_pipewire_pulse
}

restart_pipewire_pulse() {
    kill "$PULSE_SERVER_PID" 2>/dev/null || true
    wait "$PULSE_SERVER_PID" 2>/dev/null || true
    start_pipewire_pulse
}

stop_pipewire_server() {
    # shellcheck disable=SC2086 # a list of process numbers
    for pid in $PULSE_SERVER_PID $PIPEWIRE_PIDS; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    PULSE_SERVER_PID=""
    PIPEWIRE_PIDS=""
}
