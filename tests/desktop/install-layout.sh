#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Installs the built game into a temporary prefix and checks the layout a desktop relies on: the executable with
# its Sys/ folder in lib/games/vorlund, games/vorlund as a relative link to it, the icon theme files, the desktop entry
# and the AppStream description (checked as an installed tree), and the manual pages: man renders both without a
# warning and shows the Russian one in a Russian locale, the English one otherwise. Then starts the game through the link: it must
# find its real folder, which shows in where it writes Vorlund.ini, and end with exit code 0 when closed.
# Usage: install-layout.sh BUILD-DIR SOURCE-DIR
# shellcheck source=tests/desktop/xsession.sh
source "$(dirname "$0")/xsession.sh"

build=${1:?usage: install-layout.sh BUILD-DIR SOURCE-DIR}
top=${2:?usage: install-layout.sh BUILD-DIR SOURCE-DIR}
require_tools cmake man localedef

root="$SESSION_DIR/root"
prefix="$root/usr"
cmake --install "$build" --prefix "$prefix" >"$SESSION_DIR/install.log" || fail "cmake --install failed"

app_id=io.github.vorlund.Vorlund
game_dir="$prefix/lib/games/vorlund"
if [ ! -x "$game_dir/vorlund" ] || [ -L "$game_dir/vorlund" ]; then
    fail "no executable lib/games/vorlund/vorlund"
fi
[ -L "$prefix/games/vorlund" ] || fail "games/vorlund is not a link"
[ "$(readlink "$prefix/games/vorlund")" = ../lib/games/vorlund/vorlund ] \
    || fail "games/vorlund points to $(readlink "$prefix/games/vorlund"), not ../lib/games/vorlund/vorlund"
for file in "$top"/assets/Sys/*; do
    cmp -s "$file" "$game_dir/Sys/$(basename "$file")" || fail "Sys/$(basename "$file") is not installed"
done
# The mended Tahoma, made from Wine's, goes with its licence notice.
if [ -f /usr/share/wine/fonts/tahoma.ttf ]; then
    for file in tahoma.ttf NOTICE-tahoma.txt copyright LGPL-2.1; do
        [ -s "$game_dir/fonts/$file" ] || fail "fonts/$file is not installed"
    done
fi
for png in "$top"/assets/icons/hicolor/*/apps/"$app_id".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    cmp -s "$png" "$prefix/share/icons/hicolor/$size/apps/$app_id.png" || fail "the $size icon is not installed"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "the scalable icon is not installed"
[ -f "$prefix/share/applications/$app_id.desktop" ] || fail "the desktop entry is not installed"
[ -f "$prefix/share/man/man6/vorlund.6.gz" ] || fail "the manual page is not installed"
[ -f "$prefix/share/man/ru/man6/vorlund.6.gz" ] || fail "the Russian manual page is not installed"
# The manual pages as man finds them among the installed ones. A machine without the Russian locale gets it
# compiled into the session's folder, as a Russian desktop has it installed.
man_page() {
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE MANPATH="$prefix/share/man" MANWIDTH=80 "$@" man vorlund 2>&1
}
for page in man6/vorlund.6.gz ru/man6/vorlund.6.gz; do
    warnings=$(LANG=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/$page" 2>&1 >/dev/null) \
        || fail "man cannot render $page"
    [ -z "$warnings" ] || fail "man warns while rendering $page: $warnings"
done
man_page LANG=C.UTF-8 | grep -q "naval battle for one or two players" || fail "man vorlund does not show the English page"
locale_dir="$SESSION_DIR/locale"
mkdir -p "$locale_dir"
localedef -i ru_RU -f UTF-8 "$locale_dir/ru_RU.UTF-8" >/dev/null 2>&1 || fail "localedef cannot make ru_RU.UTF-8"
man_page LANG=ru_RU.UTF-8 LOCPATH="$locale_dir" | grep -q "морской бой для одного или двух игроков" \
    || fail "man vorlund in a Russian locale does not show the Russian page"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "the AppStream description is not installed"
if command -v appstreamcli >/dev/null; then
    # As a tree, the description must also find its desktop entry.
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
else
    echo "appstreamcli is not installed: the installed tree is not validated"
fi

start_x_server
start_game "$prefix/games/vorlund"
main=$(wait_for_window "Vorlund 1.0")
wait_until_still 1 30
screenshot installed
locate_drawing_area "$SHOT"
close_window "$main"
expect_clean_exit 10
# Run through the link, the game still keeps its settings in its real folder, the one holding Sys/.
[ -f "$game_dir/Vorlund.ini" ] || fail "no Vorlund.ini in lib/games/vorlund: the game missed its folder"
[ ! -e "$prefix/games/Vorlund.ini" ] || fail "Vorlund.ini was written beside the link"
expect_no_leftovers
echo "installed layout is complete and the game runs through games/vorlund"
