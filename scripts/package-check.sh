#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Builds the Debian package and checks it with lintian (no errors, and no warning that is not explained in
# docs/desktop-and-package.md) and its desktop entry and AppStream description with their validators; installs it with apt-get, starts the installed game as an ordinary user in a private
# X server until its window shows and its sound module is loaded, closes the window as a window manager would and checks that the game ends with
# exit code 0, keeps its settings in the user's configuration folder and leaves no process behind; then removes
# the package again. Runs as root (or through sudo); a package left by an earlier run is removed first.
# BUILD names the build tree (default: build); the package and the screenshot stay there.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}
case "$BUILD" in /*) ;; *) BUILD="$top/$BUILD" ;; esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

package_installed() {
    dpkg-query -W -f='${Status}' vorlund 2>/dev/null | grep -q 'install ok installed'
}

remove_package() {
    if package_installed; then
        $SUDO apt-get remove --purge -y -q vorlund >/dev/null
    fi
}

if package_installed; then
    echo "Removing the vorlund package left by an earlier run"
    remove_package
fi

cmake -S "$top" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target vorlund vorlund_docs vorlund_wm_close
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="vorlund_${version}_${arch}.deb"
rm -f "$BUILD/$deb"
(cd "$BUILD" && cpack -G DEB >/dev/null)
[ -f "$BUILD/$deb" ] || { echo "FAIL: cpack made no $deb" >&2; exit 1; }
echo "Built $deb:"
dpkg-deb -f "$BUILD/$deb" Package Version Section Depends Recommends | sed 's/^/  /'

# Debian's own checks of the package. Every warning lintian still gives is explained in
# docs/desktop-and-package.md (the tags below); an error, or a warning not listed, fails the check.
explained_warnings=" "
lintian --tag-display-limit 0 --info "$BUILD/$deb" >"$BUILD/lintian.log" 2>&1 || true
cat "$BUILD/lintian.log"
if grep -q '^E: ' "$BUILD/lintian.log"; then
    echo "FAIL: lintian finds errors in $deb" >&2
    exit 1
fi
for tag in $(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$BUILD/lintian.log" | sort -u); do
    case "$explained_warnings" in
        *" $tag "*) ;;
        *) echo "FAIL: lintian warns of $tag, which docs/desktop-and-package.md does not explain" >&2; exit 1 ;;
    esac
done
# The licences: every file of the source tree carries its licence and copyright (as `reuse lint` checks), and
# the package's copyright file is machine-readable (lintian parses it above) and names the game's licence and the
# font's.
if [ -e "$top/.git" ]; then
    (cd "$top" && reuse lint) || { echo "FAIL: reuse lint finds files without a licence or copyright" >&2; exit 1; }
else
    echo "reuse lint left out: $top is not a git checkout"
fi
copyright_file="$top/assets/debian/copyright"
head -1 "$copyright_file" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || { echo "FAIL: the copyright file is not in the machine-readable format" >&2; exit 1; }
for licence in GPL-3+ LGPL-2.1+; do
    grep -q "^License: $licence\$" "$copyright_file" || { echo "FAIL: the copyright file does not name $licence" >&2; exit 1; }
done
unpacked=$(mktemp -d)
dpkg-deb -x "$BUILD/$deb" "$unpacked"
validated=true
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || validated=false
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || validated=false
rm -rf "$unpacked"
$validated || { echo "FAIL: the package's desktop entry or AppStream description is not valid" >&2; exit 1; }

export WM_CLOSE="$BUILD/tests/desktop/vorlund_wm_close"
export VORLUND_SCREENSHOTS="$BUILD/screenshots"
TEST_NAME=package-check
# shellcheck source=tests/desktop/xsession.sh
source "$top/tests/desktop/xsession.sh"
require_tools dpkg-deb

# The package goes away again however the check ends; then the X server and the game's folders.
finish() {
    local status=$?
    remove_package || status=1
    (exit "$status")
    end_session
}
trap finish EXIT

(cd "$BUILD" && $SUDO apt-get install -y -q "./$deb" >"$SESSION_DIR/apt.log") \
    || { cat "$SESSION_DIR/apt.log" >&2; fail "apt-get could not install $deb"; }
package_installed || fail "the package is not installed after apt-get"
[ "$(readlink -f /usr/games/vorlund)" = /usr/lib/games/vorlund/vorlund ] || fail "/usr/games/vorlund is not the installed game"

# A player: an ordinary user who cannot write into /usr, so the settings go to the user's own folder.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    GAME_USER=nobody
fi
start_x_server
start_game /usr/games/vorlund
main=$(wait_for_window "Vorlund 1.0" 30)
expect_game_icon "$main" "Vorlund 1.0"
wait_until_still 1 30
screenshot installed
locate_drawing_area "$SHOT"
# The sound module is installed beside the game and loaded once the window is up.
module_loaded=false
for pid in $(processes_with_mark); do
    grep -q ' /usr/lib/games/vorlund/libvorlund_sound_sdl\.so$' "/proc/$pid/maps" 2>/dev/null && module_loaded=true
done
$module_loaded || fail "the installed game did not load its sound module"
close_window "$main"
expect_clean_exit 10
expect_no_leftovers
[ -f "$SESSION_DIR/home/.config/Vorlund/Vorlund.ini" ] || fail "no settings in the user's configuration folder"
[ ! -e /usr/lib/games/vorlund/Vorlund.ini ] || fail "the game wrote its settings into /usr/lib/games/vorlund"

remove_package
! package_installed || fail "the package is still installed after apt-get remove"
if [ -e /usr/games/vorlund ] || [ -e /usr/lib/games/vorlund ]; then
    fail "files of the package remain after its removal"
fi
echo "package check passed: $deb installs, passes lintian, runs from /usr/games/vorlund, closes with exit code 0 and removes cleanly"
