#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
"""Writes a copy of a TrueType font whose contours all wind the way TrueType expects.

Outer contours run clockwise and the holes inside them counter-clockwise. Some fonts (Wine's Tahoma among them)
have separate strokes wound the wrong way; they fill the same when drawn, but a renderer that makes bold by
emboldening the outlines shrinks such a stroke instead of widening it. Every other table and every other contour
is copied unchanged. Needs fontTools (python3-fonttools).

    fix-contour-directions.py SOURCE.ttf TARGET.ttf
"""

import sys

from fontTools.ttLib import TTFont


def signed_area(points):
    """Twice the signed area of the polygon; positive when it runs counter-clockwise (y pointing up)."""
    area = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        area += x0 * y1 - x1 * y0
    return area


def inside(point, polygon):
    """Whether the point lies inside the polygon (even-odd rule, a ray to the right)."""
    x, y = point
    result = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            result = not result
    return result


def contained(inner, outer):
    """A contour lies within another when every one of its points does; contours that merely overlap do not."""
    return all(inside(point, outer) for point in inner)


def fix_glyph(glyph):
    """Reverses the contours of a simple glyph that wind the wrong way; returns how many it reversed."""
    if glyph.numberOfContours <= 0:
        return 0
    coordinates = list(glyph.coordinates)
    flags = list(glyph.flags)
    ends = list(glyph.endPtsOfContours)
    starts = [0] + [end + 1 for end in ends[:-1]]
    contours = [coordinates[start:end + 1] for start, end in zip(starts, ends)]
    reversed_count = 0
    for index, (start, end) in enumerate(zip(starts, ends)):
        points = contours[index]
        if len(points) < 3 or signed_area(points) == 0:
            continue
        depth = sum(1 for other, outer in enumerate(contours)
                    if other != index and len(outer) >= 3 and contained(points, outer))
        clockwise = signed_area(points) < 0
        if clockwise == (depth % 2 == 0):
            continue
        # The first point stays first; the others run the other way round.
        order = [start] + list(range(end, start, -1))
        coordinates[start:end + 1] = [coordinates[i] for i in order]
        flags[start:end + 1] = [flags[i] for i in order]
        reversed_count += 1
    if reversed_count:
        glyph.coordinates = type(glyph.coordinates)(coordinates)
        glyph.flags = type(glyph.flags)(flags)
    return reversed_count


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font = TTFont(sys.argv[1])
    glyphs = font["glyf"]
    fixed = 0
    for name in font.getGlyphOrder():
        glyph = glyphs[name]
        glyph.expand(glyphs)
        if fix_glyph(glyph):
            fixed += 1
    font.save(sys.argv[2])
    print(f"{sys.argv[2]}: contour directions mended in {fixed} glyphs")


if __name__ == "__main__":
    main()
