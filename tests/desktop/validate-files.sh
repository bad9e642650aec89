#!/bin/bash
# Checks the desktop entry and the AppStream description with their validators, and that the two, the icon files
# and the project agree on the names and the version. Exits 77 (skipped) when a validator is not installed.
set -euo pipefail

top=${1:?usage: validate-files.sh SOURCE-DIR VERSION}
version=${2:?usage: validate-files.sh SOURCE-DIR VERSION}
desktop="$top/assets/vorlund.desktop"
metainfo="$top/assets/io.github.vorlund.Vorlund.metainfo.xml"

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (packages desktop-file-utils, appstream)"
        exit 77
    fi
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# Without the network the screenshot's address is not fetched; everything else is checked.
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = vorlund ] || fail "Exec is '$(key Exec)', not the installed command vorlund"
[ "$(key Icon)" = vorlund ] || fail "Icon is '$(key Icon)', not the installed icon name vorlund"
[ "$(key Name)" = Vorlund ] || fail "Name is '$(key Name)'"
key 'Comment\[ru\]' | LC_ALL=C grep -q '[^ -~]' || fail "the Russian comment is missing"
for category in Game BoardGame; do
    case ";$(key Categories)" in *";$category;"*) ;; *) fail "Categories lack $category" ;; esac
done

grep -q '<launchable type="desktop-id">vorlund.desktop</launchable>' "$metainfo" \
    || fail "the description does not launch vorlund.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the newest release is not $version"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the content rating is missing"
grep -q '<screenshot type="default">' "$metainfo" || fail "the default screenshot is missing"
grep -q '<p xml:lang="ru">' "$metainfo" || fail "the Russian description is missing"

# Every size the icon theme is given is a square picture of that size.
sizes=0
for png in "$top"/assets/icons/hicolor/*/apps/vorlund.png; do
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
