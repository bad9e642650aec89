#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Runs the INI fuzz target (built with the tests) on the committed seeds plus a corpus kept in OUT_DIR/corpus.
#
#   run-ini-fuzz.sh [--fresh] FUZZER OUT_DIR [libFuzzer options...]
#
#   --fresh   start the kept corpus again from the seeds only (a repeatable run, as in the tests)
# e.g. run-ini-fuzz.sh build/tests/settings/fuzz-build/ini_fuzz build/fuzz -max_total_time=600      (a long run)
#      run-ini-fuzz.sh --fresh build/tests/settings/fuzz-build/ini_fuzz build/fuzz -runs=20000 -seed=1
# A failing input is written to OUT_DIR as crash-*, leak-*, timeout-* or oom-*. Exits 77 when the target was not
# built (no clang++-14).
set -Eeu
# A command that ends the script through `set -e` names itself and its line.
trap 'error_status=$?; [ "$BASH_SUBSHELL" != 0 ] || echo "FAIL: \"$BASH_COMMAND\" ended with status $error_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

fresh=0
if [ "${1:-}" = "--fresh" ]; then
    fresh=1
    shift
fi
[ $# -ge 2 ] || { echo "usage: $0 [--fresh] FUZZER OUT_DIR [libFuzzer options...]" >&2; exit 2; }
binary=$1
out=$2
shift 2

here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$binary" ]; then
    echo "SKIPPED: $binary is not built; the INI fuzz target needs clang-14 with libFuzzer (libclang-rt-14-dev)"
    exit 77
fi

[ "$fresh" = 0 ] || rm -rf "$out/corpus"
mkdir -p "$out/corpus"
exec "$binary" -dict="$here/ini.dict" -max_len=4096 -timeout=10 -artifact_prefix="$out/" -print_final_stats=1 \
    "$@" "$out/corpus" "$here/corpus"
