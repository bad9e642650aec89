#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Installs the Debian packages the game, its tests and its tools need; does nothing when all are present.
set -eu

PACKAGES="
cmake make g++ pkg-config dpkg-dev file
qt6-base-dev qt6-image-formats-plugins libgl-dev libsdl2-mixer-dev
googletest libgtest-dev libbenchmark-dev
fonts-wine python3-fonttools
xvfb xauth xdotool x11-utils imagemagick libxcb1-dev libxcb-damage0-dev libxtst-dev
sox libsox-fmt-all pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse
clang-14 libclang-rt-14-dev
desktop-file-utils appstream librsvg2-bin lintian reuse
weston qt6-wayland
dbus-daemon dbus-x11 at-spi2-core python3-pyatspi python3-gi orca
speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
"

missing=""
for package in $PACKAGES; do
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
