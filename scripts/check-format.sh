#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Checks that every C++ file of the tree is as .clang-format writes it (clang-format 14, Debian's clang-format-14)
# and that no text file has trailing blanks, carriage returns or a missing last newline (.editorconfig). Prints
# each fault with its file and line and exits 1 when there is any. `scripts/check-format.sh --fix` rewrites the
# C++ files instead.
set -eu
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}

# The tree's files: git's list in a checkout, else every file outside the build trees.
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's#^\./##'
    fi
}

cpp=$(files | grep -E '\.(cpp|h)$' || true)
if [ "${1:-}" = --fix ]; then
    echo "$cpp" | xargs "$CLANG_FORMAT" -i
    exit 0
fi

status=0
# clang-format names the file, line and column of each line it would write otherwise.
if ! echo "$cpp" | xargs "$CLANG_FORMAT" --dry-run --Werror 2>&1; then
    status=1
fi

# Text files only: pictures, sounds, the licence texts kept as published and the fuzzer's sample inputs (odd line
# ends on purpose) are left out.
text=$(files | grep -v -E '\.(png|jpg|wav|ttf|ico)$|^LICENSES/|^COPYING$|/corpus/' || true)
cr=$(printf '\r')
if echo "$text" | xargs grep -n -I -E "[[:blank:]]+$cr?\$" /dev/null | sed 's#$#  <- trailing blanks#' | grep .; then
    status=1
fi
if echo "$text" | xargs grep -n -I "$cr" /dev/null | sed 's#$#  <- carriage return#' | grep .; then
    status=1
fi
for file in $text; do
    if [ -s "$file" ] && [ -n "$(tail -c 1 "$file")" ] && grep -Iq . "$file"; then
        echo "$file: no newline at the end of the file"
        status=1
    fi
done

[ $status -eq 0 ] || echo "The format differs: scripts/check-format.sh --fix rewrites the C++ files (clang-format-14)." >&2
exit $status
