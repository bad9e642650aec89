#!/bin/sh
# Runs every benchmark of a build tree and prints its figures.
set -eu
BUILD=${1:-build}
for bench in "$BUILD"/bench/*/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
