#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Makes the game's water pictures: the built-in texture compiled into the program and the Sys/fon.jpg background.
# Needs ImageMagick's `convert`. The fixed seeds make every run draw the same water.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Background picture, 1100 x 700: a blue depth gradient with broad light and shade and the bright, wavering
# lines that sunlight draws on shallow water. Drawn at half size and enlarged, which softens it.
convert -size 180x240 xc: -seed 23 +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur 0x5 -resize 550x350\! -auto-level "$work/field.png"
convert "$work/field.png" -fx 'pow(1-abs(sin(u*15)),5)' -blur 0x1 "$work/lines.png"
convert -size 40x30 xc: -seed 41 +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur 0x3 -auto-level -resize 550x350\! "$work/strength.png"
convert "$work/lines.png" "$work/strength.png" -compose multiply -composite \
    -evaluate multiply 0.6 "$work/glints.png"
convert -size 60x40 xc: -seed 5 +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur 0x4 -auto-level -resize 550x350\! "$work/shade.png"
convert -size 550x350 gradient:'#3b86c9'-'#174a86' \
    "$work/shade.png" -compose softlight -composite \
    "$work/glints.png" -compose screen -composite \
    -resize 1100x700\! -blur 0x1.2 -strip -sampling-factor 4:2:0 -quality 82 "$top/assets/Sys/fon.jpg"

# Built-in texture, 33 x 32: soft blue patches that still read as water when stretched over a whole window.
convert -size 33x32 xc: -seed 3 +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur 0x2 -auto-level "$work/patches.png"
convert -size 33x32 gradient:'#3a84c6'-'#1d5596' \
    "$work/patches.png" -compose softlight -composite \
    -strip -quality 90 "$top/ui/resources/water.jpg"
