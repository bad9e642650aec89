#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Makes the game's sounds in assets/Sys/ with sox: the looping sea "fon1.wav" and the four effects.
# Every file is 16-bit signed PCM, mono, 22050 Hz (plain PCM WAV, which SDL_mixer reads without a codec). -R
# seeds sox's noise, so every run writes the same files. The script checks what it made and fails on a silent,
# clipped, oversized or (for the sea) badly joined file.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/assets/Sys"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=22050
float="-b 32 -e floating-point" # working files keep full precision
pcm="-b 16 -e signed-integer"

gen() { # gen FILE EFFECTS...: synthesise into a working file
    file=$1
    shift
    # shellcheck disable=SC2086
    sox -R -r $rate -c 1 -n $float "$work/$file" "$@"
}

fx() { # fx IN OUT EFFECTS...: process a working file
    in=$1
    o=$2
    shift 2
    # shellcheck disable=SC2086
    sox -R "$work/$in" $float "$work/$o" "$@"
}

mix() { # mix OUT IN VOLUME IN VOLUME ...: sum working files at the given volumes
    o=$1
    shift
    args=""
    while [ $# -gt 1 ]; do
        args="$args -v $2 $work/$1"
        shift 2
    done
    # shellcheck disable=SC2086
    sox -R -m $args $float "$work/$o"
}

finish() { # finish IN NAME PEAK_DB [EFFECTS...]: write the committed file, its peak at PEAK_DB dBFS
    in=$1
    name=$2
    peak=$3
    shift 3
    # shellcheck disable=SC2086
    sox -R "$work/$in" $pcm "$out/$name" "$@" gain -n "$peak"
}
effect() { # effect IN NAME PEAK_DB: an effect ends in a short fade, never on a cut
    finish "$1" "$2" "$3" fade q 0 -0 0.015
}

# The swell and the decays are sox's exponential wave used as an amplitude modulator: "exp amod F 0 PHASE
# RISE DROP" rises for RISE percent of each period of 1/F seconds and falls for the rest, over DROP x 2 dB.

# --- Sea: surf rolling in and drawing back, one swell per 6 s loop.
# Each noise layer is made 1 s longer than the loop and its last second is cross-faded (equal power, as the
# two ends are unrelated noise) into its first, so the end runs on into the beginning without a seam.
# The swell's period is the loop's length, so it joins too. Nothing fades to silence.
loop=6
overlap=1
seamless() { # seamless IN OUT
    fx "$1" a.wav trim $overlap $((loop - overlap))
    fx "$1" b.wav trim $loop $overlap fade q 0 -0 $overlap
    fx "$1" c.wav trim 0 $overlap fade q $overlap
    mix d.wav b.wav 1 c.wav 1
    # shellcheck disable=SC2086
    sox "$work/a.wav" "$work/d.wav" $float "$work/$2"
}
gen rumble-noise.wav synth $((loop + overlap)) brownnoise gain -12 lowpass 500 highpass 40
gen wash-noise.wav synth $((loop + overlap)) whitenoise gain -12 highpass 900 lowpass 4500 lowpass 6000
seamless rumble-noise.wav rumble-loop.wav
seamless wash-noise.wav wash-loop.wav
swell=0.166667 # 1 / loop
fx rumble-loop.wav rumble.wav synth exp amod $swell 0 0 60 7
fx wash-loop.wav wash.wav synth exp amod $swell 0 90 70 10 # the foam follows the crest
mix sea.wav rumble.wav 1 wash.wav 0.5
finish sea.wav fon1.wav -6

# --- Placing a ship cell: a short wooden knock.
gen knock.wav synth 0.12 sine 520 synth sine mix 1240 synth pinknoise mix \
    synth exp amod 8.3333 0 0 1 18 lowpass 4000
effect knock.wav set.wav -3

# --- Miss: a splash (a bright burst of spray) over the plop of the shell going under.
gen spray.wav synth 0.7 whitenoise gain -6 highpass 1200 lowpass 6000 synth exp amod 1.42857 0 0 5 14
gen plop.wav synth 0.25 sine 260/80 gain -6 synth exp amod 4 0 0 2 12 pad 0.02 0.43
mix splash.wav spray.wav 0.7 plop.wav 1
fx splash.wav splash-room.wav reverb 30 50 40
effect splash-room.wav mimo.wav -2

# --- Hit: a sharp explosion with the clang of struck plating.
gen blast.wav synth 0.9 brownnoise synth whitenoise mix gain -10 lowpass 2500 \
    synth exp amod 1.11111 0 0 1 15 overdrive 12
gen clang.wav synth 0.9 sine 187 synth sine mix 433 synth sine mix 891 gain -10 \
    synth exp amod 1.11111 0 0 1 18
mix hit.wav blast.wav 1 clang.wav 0.5
fx hit.wav hit-room.wav reverb 40 50 60
effect hit-room.wav popal.wav -1

# --- Sinking: a heavier, longer blast with a deep boom and a rumbling tail.
gen boom.wav synth 1.8 brownnoise gain -8 lowpass 450 synth exp amod 0.55556 0 0 1 11 overdrive 15
gen crack.wav synth 1.8 whitenoise gain -10 lowpass 3000 synth exp amod 0.55556 0 0 1 25
gen deep.wav synth 1.8 sine 70/32 gain -6 synth exp amod 0.55556 0 0 2 9
mix sink.wav boom.wav 0.5 crack.wav 0.3 deep.wav 0.4
fx sink.wav sink-room.wav reverb 60 50 80
effect sink-room.wav potopil.wav -1

# --- Checks.
fail() {
    echo "make-sounds: $*" >&2
    exit 1
}
stat_of() { # stat_of FILE FIELD: one figure of `sox FILE -n stat`
    sox "$1" -n stat 2>&1 | awk -v field="$2" 'index($0, field) == 1 { print $NF }'
}
check() { # check NAME MAX_BYTES
    f="$out/$1"
    if [ "$(soxi -t "$f")" != wav ] || [ "$(soxi -b "$f")" != 16 ] || [ "$(soxi -e "$f")" != "Signed Integer PCM" ] ||
        [ "$(soxi -c "$f")" != 1 ] || [ "$(soxi -r "$f")" != $rate ]; then
        fail "$1 is not 16-bit mono PCM at $rate Hz"
    fi
    size=$(wc -c <"$f")
    [ "$size" -le "$2" ] || fail "$1 has $size bytes, more than $2"
    peak=$(stat_of "$f" "Maximum amplitude")
    trough=$(stat_of "$f" "Minimum amplitude")
    peak=$(awk -v p="$peak" -v t="$trough" 'BEGIN { print (p > -t ? p : -t) }')
    rms=$(stat_of "$f" "RMS     amplitude")
    awk -v p="$peak" 'BEGIN { exit !(p < 0.99) }' || fail "$1 clips (peak $peak)"
    awk -v r="$rms" 'BEGIN { exit !(r > 0.02) }' || fail "$1 is too quiet (RMS $rms)"
    printf '%-12s %6d bytes  %5.2f s  peak %s  RMS %s\n' "$1" "$size" "$(soxi -D "$f")" "$peak" "$rms"
}
check fon1.wav 400000
check set.wav 100000
check mimo.wav 100000
check popal.wav 100000
check potopil.wav 100000

# The loop's join: the step from the last sample to the first is no bigger than the steps inside the
# 10 ms on either side of it.
# shellcheck disable=SC2086
sox "$out/fon1.wav" $float "$work/tail.wav" trim -220s
# shellcheck disable=SC2086
sox "$out/fon1.wav" $float "$work/head.wav" trim 0 220s
sox "$work/tail.wav" "$work/head.wav" "$work/join.wav"
inside=$(stat_of "$work/tail.wav" "Maximum delta")
inside_head=$(stat_of "$work/head.wav" "Maximum delta")
across=$(stat_of "$work/join.wav" "Maximum delta")
awk -v a="$across" -v t="$inside" -v h="$inside_head" 'BEGIN { m = (t > h ? t : h); exit !(a <= m) }' ||
    fail "fon1.wav jumps at its loop point ($across against $inside, $inside_head)"
echo "fon1.wav loop point: largest step $across, within $inside / $inside_head"
