#!/bin/sh
# Builds the INI fuzz target with clang++-14 (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs it on the committed seeds plus a corpus kept in OUT_DIR/corpus.
#
#   run-ini-fuzz.sh [--fresh] OUT_DIR [libFuzzer options...]
#
#   --fresh   start the kept corpus again from the seeds only (a repeatable run, as in the tests)
# e.g. run-ini-fuzz.sh build/fuzz -max_total_time=600      (a long run)
#      run-ini-fuzz.sh --fresh build/fuzz -runs=20000 -seed=1
# A failing input is written to OUT_DIR as crash-*, leak-*, timeout-* or oom-*. Exits 77 without clang++-14.
set -eu

fresh=0
if [ "${1:-}" = "--fresh" ]; then
    fresh=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--fresh] OUT_DIR [libFuzzer options...]" >&2; exit 2; }
out=$1
shift

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
compiler=${CLANGXX:-clang++-14}
if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "SKIPPED: $compiler is not installed; the INI fuzz target needs clang-14 with libFuzzer (libclang-rt-14-dev)"
    exit 77
fi

mkdir -p "$out"
binary="$out/ini_fuzz"
sources="$top/sound/IniFile.cpp $here/IniFuzz.cpp"
stale=0
[ -x "$binary" ] || stale=1
for source in $sources "$top/sound/IniFile.h" "$0"; do
    [ "$stale" = 1 ] || [ -z "$(find "$source" -newer "$binary")" ] || stale=1
done
if [ "$stale" = 1 ]; then
    # shellcheck disable=SC2086
    "$compiler" -std=c++20 -g -O1 -Wall -Wextra -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$top" $sources -o "$binary"
fi

[ "$fresh" = 0 ] || rm -rf "$out/corpus"
mkdir -p "$out/corpus"
exec "$binary" -dict="$here/ini.dict" -max_len=4096 -timeout=10 -artifact_prefix="$out/" -print_final_stats=1 \
    "$@" "$out/corpus" "$here/corpus"
