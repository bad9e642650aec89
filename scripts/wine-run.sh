#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Runs a Windows program under Wine in a Wine prefix of its own, made on first use: the build for Windows runs its
# test programs through this (CMAKE_CROSSCOMPILING_EMULATOR), each build tree with its own prefix, so that builds
# side by side never share a Wine server. Wine's own diagnostics stay off unless WINEDEBUG is set; Wine is not asked
# to install Mono or Gecko, which no program of the game uses.
# Usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -eu
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64

# The first run makes the prefix; runs at the same time wait for it on a lock beside it.
if [ ! -f "$WINEPREFIX/.made" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.made" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
            touch "$WINEPREFIX/.made"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
