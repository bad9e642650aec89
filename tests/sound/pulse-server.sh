# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Sourced (sh or bash): a PulseAudio server of the caller's own with a null sink, reached only through its
# socket, with every file it keeps in a folder the caller names. Runs as root as well (continuous integration):
# a per-user server with its own runtime folder, not the system-wide one.
#
#   start_pulse_server FOLDER   starts it; exports PULSE_SERVER; PULSE_SINK names the sink ("$PULSE_SINK.monitor"
#                               is its monitor), PULSE_SERVER_PID the server. Returns 1 when it did not start.
#   pulse_ctl ARGS...           pactl against it
#   restart_pulse_server        stops it and starts it again on the same socket
#   stop_pulse_server           stops it, frozen or not (also safe when none runs)

# shellcheck shell=sh
PULSE_SINK=vorlund_test
PULSE_SERVER_PID=""
PULSE_FOLDER=""

pulse_ctl() {
    HOME="$PULSE_FOLDER/home" XDG_RUNTIME_DIR="$PULSE_FOLDER/run" XDG_CONFIG_HOME="$PULSE_FOLDER/home/.config" \
        pactl "$@"
}

start_pulse_server() {
    PULSE_FOLDER=$1
    mkdir -p "$PULSE_FOLDER/run" "$PULSE_FOLDER/home"
    chmod 700 "$PULSE_FOLDER/run"
    HOME="$PULSE_FOLDER/home" XDG_RUNTIME_DIR="$PULSE_FOLDER/run" XDG_CONFIG_HOME="$PULSE_FOLDER/home/.config" \
        DBUS_SESSION_BUS_ADDRESS=disabled: \
        pulseaudio -n --daemonize=no --system=false --use-pid-file=no --disallow-exit --exit-idle-time=-1 \
        --disable-shm=yes --realtime=no --high-priority=yes --log-target=file:"$PULSE_FOLDER/pulseaudio.log" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_FOLDER/native" \
        --load="module-null-sink sink_name=$PULSE_SINK" \
        --load="module-always-sink" &
    PULSE_SERVER_PID=$!
    PULSE_SERVER="unix:$PULSE_FOLDER/native"
    export PULSE_SERVER
    pulse_tries=0
    until pulse_ctl info >/dev/null 2>&1; do
        pulse_tries=$((pulse_tries + 1))
        if [ "$pulse_tries" -gt 100 ] || ! kill -0 "$PULSE_SERVER_PID" 2>/dev/null; then
            echo "the PulseAudio server did not start:" >&2
            cat "$PULSE_FOLDER/pulseaudio.log" >&2 || true
            return 1
        fi
        sleep 0.1
    done
    pulse_ctl set-default-sink "$PULSE_SINK"
}

restart_pulse_server() {
    stop_pulse_server
    start_pulse_server "$PULSE_FOLDER"
}

stop_pulse_server() {
    if [ -n "$PULSE_SERVER_PID" ]; then
        kill -CONT "$PULSE_SERVER_PID" 2>/dev/null || true
        kill "$PULSE_SERVER_PID" 2>/dev/null || true
        wait "$PULSE_SERVER_PID" 2>/dev/null || true
        PULSE_SERVER_PID=""
    fi
}
