#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Packs PNG pictures of one icon, each square and at most 256 pixels wide, into a Windows .ico file (PNG entries, as
# Windows Vista and later read them).
# Usage: make-ico.py OUTPUT.ico PICTURE.png...
import struct
import sys


def png_size(data, path):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit("%s: not a PNG picture" % path)
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 1 <= width <= 256:
        sys.exit("%s: %dx%d, not a square of at most 256 pixels" % (path, width, height))
    return width


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make-ico.py OUTPUT.ico PICTURE.png...")
    pictures = []
    for path in sys.argv[2:]:
        with open(path, "rb") as file:
            data = file.read()
        pictures.append((png_size(data, path), data))
    pictures.sort(key=lambda picture: picture[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for size, data in pictures:
        # A width or height of 256 is written as 0; 32 bits a pixel.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as file:
        file.write(header + entries + b"".join(data for _, data in pictures))


main()
