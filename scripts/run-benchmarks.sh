#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Runs every benchmark of a build tree and prints its figures.
set -eu
BUILD=${1:-build}
for bench in "$BUILD"/bench/*/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
echo "== ai_games"
"$BUILD/bench/computer/ai_games" --games 100000
for script in scripts/startup-figures.sh scripts/close-figures.sh scripts/cursor-figures.sh; do
    echo "== $(basename "$script")"
    sh "$script" "$BUILD"
done
echo "== sound-latency-figures.sh"
bash scripts/sound-latency-figures.sh "$BUILD"
SOUND_SERVER=pipewire bash scripts/sound-latency-figures.sh "$BUILD"
echo "== screen-reader-figures.sh"
bash scripts/screen-reader-figures.sh "$BUILD"
bash scripts/screen-reader-figures.sh "$BUILD" hot-seat
