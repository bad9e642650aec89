#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Installs the Debian packages that are missing; does nothing when all are present.
#   install-deps.sh play         what building and playing the game need (`make run`)
#   install-deps.sh test         that and what the tests, benchmarks and package check need (`make test`)
#   install-deps.sh windows      what cross-building the Windows build and running it under Wine need
#   install-deps.sh --list WHAT  prints the list (play, test, windows, or test-only: the packages test adds to play)
set -eu

# The compiler and build tools, Qt with its Russian translations and its Wayland platform, SDL2_mixer for the
# sound and libpulse for ending its stream at a close, and Wine's fonts with Python's fontTools, from which the build makes the game's Tahoma. fontTools asks
# for SciPy or munkres (its optional glyph-matching code, which the build does not use): munkres is a small pure
# Python module, where SciPy would bring NumPy and OpenBLAS, about 40 MB to download.
PLAY_PACKAGES="
cmake make g++ pkg-config
qt6-base-dev libgl-dev qt6-translations-l10n qt6-wayland
libsdl2-mixer-dev libpulse-dev
fonts-wine python3-fonttools python3-munkres
"

# The tests and benchmarks (GoogleTest, Google Benchmark, Qt's image plug-ins, Qt's private headers for the widget
# tests that act as the window system does), the real window under Xvfb and weston, the sound servers, the fuzzer's
# compiler, the house checks (clang-format and clang-tidy 14), ccache (which keeps compiled objects for the next
# build), the screen reader and its speech, and the package check's tools (CPack's dpkg-dev and file, lintian,
# the desktop and AppStream validators, reuse, man for the manual pages). The window benchmarks' libxcb1-dev is not
# named: SDL's development package in the play list brings it already, and a package that playing installs anyway
# is no test package.
TEST_ONLY_PACKAGES="
dpkg-dev file
qt6-image-formats-plugins qt6-base-private-dev
googletest libgtest-dev libbenchmark-dev
xvfb xauth xdotool x11-utils imagemagick libxcb-damage0-dev libxtst-dev
sox libsox-fmt-all pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse
clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14 ccache
desktop-file-utils appstream librsvg2-bin lintian reuse man-db
weston
dbus-daemon dbus-x11 at-spi2-core python3-pyatspi python3-gi orca
speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
"

# The Windows build: the MinGW-w64 cross compiler (its -posix thread model), CMake and Ninja, apt's source download
# and dpkg-source (dpkg-dev) for Debian's source packages of Qt, SDL2, SDL2_mixer and GoogleTest, which
# scripts/windows-deps.sh builds, the programs Qt's build runs (moc, rcc, uic and the others of Debian's Qt of the
# same version), Qt's Russian translations for the zip, and Wine with Xvfb to run the Windows programs and tests.
WINDOWS_PACKAGES="
cmake ninja-build dpkg-dev xz-utils
g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
wine64 wine xvfb xauth
"

usage() {
    echo "usage: $0 play|test|windows | --list play|test|windows|test-only" >&2
    exit 2
}

list() {
    case "$1" in
        play) echo $PLAY_PACKAGES ;;
        test) echo $PLAY_PACKAGES $TEST_ONLY_PACKAGES ;;
        test-only) echo $TEST_ONLY_PACKAGES ;;
        windows) echo $WINDOWS_PACKAGES ;;
        *) usage ;;
    esac
}

[ $# -ge 1 ] || usage
if [ "$1" = --list ]; then
    [ $# -eq 2 ] || usage
    list "$2" | tr ' ' '\n'
    exit 0
fi
[ $# -eq 1 ] || usage
case "$1" in play|test|windows) ;; *) usage ;; esac

missing=""
for package in $(list "$1"); do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
