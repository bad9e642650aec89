#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Makes the game's icon pictures from assets/icons/io.github.vorlund.Vorlund.svg (named, as the installed icon is,
# after the application id): one PNG per size of the hicolor icon theme from
# 16 to 256 pixels, under assets/icons/hicolor/<N>x<N>/apps/, and the resource list that compiles the window-icon
# sizes into the program (ui/resources/icons.qrc). Needs rsvg-convert (librsvg2-bin).
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
app_id=io.github.vorlund.Vorlund
source_svg="$top/assets/icons/$app_id.svg"
qrc="$top/ui/resources/icons.qrc"

# The twelve sizes that the hicolor theme lists between 16 and 256 pixels.
SIZES="16 22 24 32 36 48 64 72 96 128 192 256"
# The sizes window systems show for a window's own icon (title bars, task bars, window switchers).
WINDOW_SIZES="16 24 32 48 64 128"

{
    echo "<!-- The program's own window icon, compiled in: the sizes window systems show for a window (title bars, task"
    echo "     bars, window switchers), made by scripts/make-icons.sh. The installed icon theme carries all twelve sizes. -->"
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '  <qresource prefix="/vorlund/icons">'
} >"$qrc"
for size in $SIZES; do
    folder="$top/assets/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$folder"
    rsvg-convert --width "$size" --height "$size" --format png "$source_svg" --output "$folder/$app_id.png"
    case " $WINDOW_SIZES " in
    *" $size "*) ;;
    *) continue ;;
    esac
    echo "    <file alias=\"${size}x${size}/vorlund.png\">../../assets/icons/hicolor/${size}x${size}/apps/$app_id.png</file>" >>"$qrc"
done
{
    echo '  </qresource>'
    echo '</RCC>'
} >>"$qrc"
echo "Made $(echo "$SIZES" | wc -w) icon sizes from $source_svg"
