# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# shellcheck shell=bash
# Sourced by bash after xsession.sh: an accessibility session of the caller's own — a private session bus,
# at-spi2-core's accessibility bus and registry, a speech server, and Orca with a home and preferences of its own
# (its default settings) writing a debug log.
#
#   start_accessibility_session   sets HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME into SESSION_DIR and exports
#                                 DBUS_SESSION_BUS_ADDRESS; fails unless the registry answers
#   start_orca LOG [VAR=VALUE...] starts Orca writing its debug log to LOG, with the variables given added to its
#                                 environment (the locale LANG names compiled for it when the machine lacks it),
#                                 and waits until it first speaks; ORCA_PID names it
#   start_speech_server [texts]   starts speech-dispatcher with espeak-ng (Russian) speaking through PulseAudio
#                                 (PULSE_SERVER, e.g. tests/sound/pulse-server.sh) on a socket of its own, which
#                                 it exports as SPEECHD_ADDRESS, so that Orca never spawns one of its own; its log
#                                 is SESSION_DIR/speech-dispatcher.log, with "texts" at the level that shows each
#                                 text as the synthesiser gets it, the punctuation put into words ("after: |...|")
#   stop_orca                     ends Orca and waits for it: its debug log is complete only then
#   end_accessibility_session     ends every process started with BUS_MARK in its environment

# Every process of the accessibility session carries this mark, so all of them are found and ended.
BUS_MARK="VORLUND_ATSPI_RUN=$$.$RANDOM"

accessibility_processes() {
    grep -lzxF "$BUS_MARK" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|' || true
}

# Waits up to 5 s for them to end, so that none still writes into SESSION_DIR when it is removed.
end_accessibility_session() {
    local pids
    pids=$(accessibility_processes)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086 # one argument per process
    kill -TERM $pids 2>/dev/null || true
    for _ in $(seq 50); do
        [ -n "$(accessibility_processes)" ] || return 0
        sleep 0.1
    done
}

start_accessibility_session() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    mkdir -p "$SESSION_DIR/home" "$SESSION_DIR/runtime" "$SESSION_DIR/orca"
    chmod 700 "$SESSION_DIR/runtime"
    export HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$SESSION_DIR/runtime" XDG_CONFIG_HOME="$SESSION_DIR/home/.config"
    unset WAYLAND_DISPLAY SESSION_MANAGER

    DBUS_SESSION_BUS_ADDRESS=$(env "$BUS_MARK" dbus-daemon --session --fork --print-address=1 \
        --address="unix:path=$SESSION_DIR/runtime/bus") || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS
    env "$BUS_MARK" "$launcher" --launch-immediately >"$SESSION_DIR/bus-launcher.log" 2>&1 &
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 &&
            break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
        fail "the accessibility bus did not start: $(cat "$SESSION_DIR/bus-launcher.log")"
    dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true

    # The registry is started before anyone else joins the bus: a game that starts it itself may ask it for the
    # listeners while it is still starting, and then send nothing.
    /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' 2>/dev/null ||
        fail "the accessibility registry does not answer"
}

start_speech_server() {
    local conf="$SESSION_DIR/speechd" socket="$XDG_RUNTIME_DIR/speechd.sock" level=()
    [ "${1:-}" != texts ] || level=(--log-level 5)
    cp -r /etc/speech-dispatcher "$conf"
    printf '%s\n' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' 'DefaultModule espeak-ng' \
        'AudioOutputMethod "pulse"' 'DefaultLanguage "ru"' >>"$conf/speechd.conf"
    export SPEECHD_ADDRESS="unix_socket:$socket"
    env "$BUS_MARK" speech-dispatcher --run-single --timeout 0 --config-dir "$conf" --socket-path "$socket" \
        --log-dir "$SESSION_DIR" "${level[@]}" >"$SESSION_DIR/speechd.out" 2>&1 &
    for _ in $(seq 100); do
        [ -S "$socket" ] && return 0
        sleep 0.1
    done
    fail "speech-dispatcher did not start: $(cat "$SESSION_DIR/speechd.out")"
}

# A locale named by LANG=... among the arguments that the machine lacks is compiled into the session's own folder
# (LOCPATH), as a player's desktop has it installed. Without it Python finds no such locale, sets LC_CTYPE=C.UTF-8
# for itself (PEP 538), and Orca, which takes its speech language from the locale, speaks Russian with the
# English voice: a turn of the computer then takes about 1.7 times as long to hear.
session_locale() {
    local name
    for setting in "$@"; do
        case "$setting" in LANG=*) name=${setting#LANG=} ;; esac
    done
    [ -n "${name:-}" ] && ! locale -a 2>/dev/null | grep -qixF "${name/UTF-8/utf8}" || return 0
    mkdir -p "$SESSION_DIR/locale"
    localedef -i "${name%%.*}" -f UTF-8 "$SESSION_DIR/locale/$name" >/dev/null 2>&1 &&
        echo "LOCPATH=$SESSION_DIR/locale"
}

start_orca() {
    local log=$1
    shift
    # Not /usr/bin/orca: see run_orca.py.
    # shellcheck disable=SC2046 # none or one setting
    env "$BUS_MARK" "$@" $(session_locale "$@") \
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/run_orca.py" "$SESSION_DIR/orca" "$log" \
        >"$SESSION_DIR/orca.out" 2>&1 &
    ORCA_PID=$!
    for _ in $(seq 100); do
        grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break
        sleep 0.1
    done
}

stop_orca() {
    kill -TERM "$ORCA_PID" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$ORCA_PID" 2>/dev/null || return 0
        sleep 0.1
    done
}
