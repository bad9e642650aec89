#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Compares two grabs of the drawing area (binary PPM files, as ImageMagick's convert writes them) cell by cell over
# both grids: the pictures must measure the same, and each cell's mean colour must agree within a small tolerance,
# which lets font rasterising and anti-aliasing differ but not a ship, a mark, a highlight or a colour. Prints the
# cells that differ and how much of the whole area differs.
# Usage: compare_cells.py A.ppm B.ppm CELL-SIZE
import sys

GRID_LEFT, GRID_TOP = 200, 60  # the left grid's corner in the area, in pixels
TOLERANCE = 12  # of 255, per channel of a cell's mean colour


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("%s: not an 8-bit binary PPM picture" % path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def cell_mean(picture, left, top, size):
    width, _, pixels = picture
    sums = [0, 0, 0]
    for y in range(top, top + size):
        row = pixels[(y * width + left) * 3:(y * width + left + size) * 3]
        for channel in range(3):
            sums[channel] += sum(row[channel::3])
    return [total / (size * size) for total in sums]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: compare_cells.py A.ppm B.ppm CELL-SIZE")
    a, b = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    cell = int(sys.argv[3])
    if a[:2] != b[:2]:
        print("the pictures measure %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
        return 1
    differing = []
    for grid, name in ((0, "left"), (12, "right")):
        for row in range(10):
            for column in range(10):
                left = GRID_LEFT + (grid + column) * cell
                top = GRID_TOP + row * cell
                mean_a = cell_mean(a, left, top, cell)
                mean_b = cell_mean(b, left, top, cell)
                if max(abs(x - y) for x, y in zip(mean_a, mean_b)) > TOLERANCE:
                    differing.append("%s grid %s%d: %s against %s" % (
                        name, "АБВГДЕЖЗИК"[column], row + 1,
                        "/".join("%.0f" % x for x in mean_a), "/".join("%.0f" % x for x in mean_b)))
    changed = sum(1 for x, y in zip(a[2], b[2]) if abs(x - y) > 48) / len(a[2])
    print("%d of 200 cells differ; %.2f %% of the area's channel values differ by more than 48"
          % (len(differing), 100 * changed))
    for line in differing:
        print("  " + line)
    return 1 if differing else 0


sys.exit(main())
