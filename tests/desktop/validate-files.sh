#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Checks the desktop entry and the AppStream description with their validators, and that the two, the icon files
# and the project agree on the names and the version: one application id names the desktop entry, the AppStream
# description and what it launches, the icon, and the window (the game's main.cpp). Exits 77 (skipped) when a validator is not installed.
set -Eeuo pipefail
# A command that ends the script through `set -e` names itself and its line.
trap 'error_status=$?; [ "$BASH_SUBSHELL" != 0 ] || echo "FAIL: \"$BASH_COMMAND\" ended with status $error_status at ${BASH_SOURCE[0]##*/}:$LINENO" >&2' ERR

top=${1:?usage: validate-files.sh SOURCE-DIR VERSION}
version=${2:?usage: validate-files.sh SOURCE-DIR VERSION}
app_id=io.github.vorlund.Vorlund
desktop="$top/assets/$app_id.desktop"
metainfo="$top/assets/$app_id.metainfo.xml"

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (packages desktop-file-utils, appstream)"
        exit 77
    fi
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = vorlund ] || fail "Exec is '$(key Exec)', not the installed command vorlund"
[ "$(key Icon)" = "$app_id" ] || fail "Icon is '$(key Icon)', not the application id"
[ "$(key Name)" = Vorlund ] || fail "Name is '$(key Name)'"
key 'Comment\[ru\]' | LC_ALL=C grep -q '[^ -~]' || fail "the Russian comment is missing"
for category in Game BoardGame; do
    case ";$(key Categories)" in *";$category;"*) ;; *) fail "Categories lack $category" ;; esac
done

grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the description does not launch $app_id.desktop"
grep -q "<icon type=\"stock\">$app_id</icon>" "$metainfo" || fail "the description's icon is not $app_id"
grep -qF "setDesktopFileName(QStringLiteral(\"$app_id\"))" "$top/ui/main.cpp" \
    || fail "the window's desktop file name (its Wayland app id) is not $app_id"
# Nothing points to a web address: the game has none yet.
! grep -q 'https\?://' "$metainfo" "$desktop" || fail "a web address in the desktop entry or the description"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the newest release is not $version"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the content rating is missing"
grep -q '<p xml:lang="ru">' "$metainfo" || fail "the Russian description is missing"

# Every size the icon theme is given is a square picture of that size.
sizes=0
for png in "$top"/assets/icons/hicolor/*/apps/"$app_id".png; do
    folder=$(basename "$(dirname "$(dirname "$png")")")
    header=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
    width=$((16#${header:0:8}))
    height=$((16#${header:8:8}))
    [ "${width}x${height}" = "$folder" ] || fail "$png is ${width}x${height}, in folder $folder"
    sizes=$((sizes + 1))
done
[ "$sizes" -eq 12 ] || fail "the icon comes in $sizes sizes, not twelve"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "desktop entry, AppStream description and $sizes icon sizes are valid"
