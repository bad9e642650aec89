#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# The play-only install on a fresh machine: apt-get works out, as for a machine that has only Debian's required
# packages and apt (what a minimal Debian 12 has), what `make run` and what `make test` would install, and the
# check fails when playing pulls in any of the packages that only the tests need, or when either list cannot be
# installed. Prints both counts and download sizes. apt only simulates, against a dpkg status of its own and an
# empty download folder, so the machine's own packages do not matter and nothing is installed.
# Usage: play-only-deps.sh SOURCE-DIR
set -Eeuo pipefail
# A command that ends the script through `set -e` names itself and its line.
trap 'error_status=$?; [ "$BASH_SUBSHELL" != 0 ] || echo "FAIL: \"$BASH_COMMAND\" ended with status $error_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

top=${1:?usage: play-only-deps.sh SOURCE-DIR}
deps="$top/scripts/install-deps.sh"

if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
    echo "SKIPPED: apt has no package lists (apt-get update fills them)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/status"
mkdir -p "$work/archives/partial"
apt_options=(-o "Dir::State::status=$work/status" -o "Dir::Cache::archives=$work/archives"
             -o "Dir::State::extended_states=$work/extended_states" -o Debug::NoLocking=1)

# "file size" for every package that installing the named ones would download, sorted.
downloads() {
    apt-get install --print-uris -qq --no-install-recommends "${apt_options[@]}" "$@" >"$work/uris" 2>"$work/errors" \
        || { cat "$work/errors" >&2; return 1; }
    awk '{ print $2, $3 }' "$work/uris" | sort
}

# The fresh machine: every package of priority "required" in the archive, and apt.
apt-cache dumpavail | awk 'BEGIN { RS = "" } /\nPriority: required(\n|$)/ { sub(/^Package: /, ""); sub(/\n.*/, ""); print }' \
    | sort -u >"$work/required"
[ -s "$work/required" ] || { echo "FAIL: no required packages in apt's lists" >&2; exit 1; }
mapfile -t base <"$work/required"
base+=(apt)

mapfile -t play < <(sh "$deps" --list play)
mapfile -t test_only < <(sh "$deps" --list test-only)
mapfile -t all < <(sh "$deps" --list test)

downloads "${base[@]}" >"$work/base" || { echo "FAIL: apt cannot install a minimal Debian" >&2; exit 1; }
downloads "${base[@]}" "${play[@]}" >"$work/play" || { echo "FAIL: apt cannot install the play list" >&2; exit 1; }
downloads "${base[@]}" "${all[@]}" >"$work/test" || { echo "FAIL: apt cannot install the test list" >&2; exit 1; }

status=0
# The two lists do not overlap: the test list is the play list and the test-only packages.
for package in "${test_only[@]}"; do
    if printf '%s\n' "${play[@]}" | grep -qx -- "$package"; then
        echo "FAIL: $package is both in the play list and among the test-only packages" >&2
        status=1
    fi
done
# The package names among the play install's downloads ("name_version_arch.deb").
sed 's/_.*//' "$work/play" | sort -u >"$work/play-names"
for package in "${test_only[@]}"; do
    if grep -qx -- "$package" "$work/play-names"; then
        echo "FAIL: installing for play also installs $package, which only the tests need" >&2
        status=1
    fi
done

figures() {
    comm -13 "$work/base" "$work/$1" | awk -v what="$1" '
        { count++; bytes += $2 }
        END { printf "%s: %d packages, %.1f MB to download\n", what, count, bytes / 1e6 }'
}
echo "On a minimal Debian 12 ($(wc -l <"$work/base") packages):"
figures play
figures test
play_bytes=$(comm -13 "$work/base" "$work/play" | awk '{ s += $2 } END { print s }')
test_bytes=$(comm -13 "$work/base" "$work/test" | awk '{ s += $2 } END { print s }')
awk -v p="$play_bytes" -v t="$test_bytes" 'BEGIN { printf "play / test download: %.2f\n", p / t }'
[ "$status" -eq 0 ] && echo "the play install pulls in none of the ${#test_only[@]} test-only packages"
exit "$status"
