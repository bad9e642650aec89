#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Checks that the decisions the game makes once stay made once: every Russian text in a text catalogue, the design's
# colours in match/Colours.h, and what a cell of a grid holds for its viewer in the one cell view (the picture and
# the screen reader both read it). Prints each repeat with its file and line and exits 1 when there is one.
import os
import re
import sys

GAME_FOLDERS = ("rules", "computer", "match", "sound", "settings", "ui", "platform")

# Where each decision lives, and a pattern for making it again anywhere else.
CYRILLIC_LITERAL = re.compile(r'(?:u8?|U|L)?"(?:[^"\\]|\\.)*[\u0400-\u04FF](?:[^"\\]|\\.)*"')
DESIGN_COLOUR = re.compile(r"\b(?:qRgba?|QColor(?:::fromRgb)?)\(\s*(?:0\s*,\s*0\s*,\s*255|0\s*,\s*128\s*,\s*0|255\s*,\s*0\s*,\s*0)"
                           r"\s*[,)]|\b0x(?:0000[Ff][Ff]|008000|[Ff][Ff]0000)\b|\bQt::(?:blue|red|darkGreen)\b")
SUNK_TEST = re.compile(r"\bIsShipSunk\s*\(")
RULES = [
    (CYRILLIC_LITERAL, {"match/GameTexts.h", "match/GameTexts.cpp", "ui/access/ReaderTexts.h"},
     "a text the players see or hear: every one is defined once, in match/GameTexts.h (the game's) or "
     "ui/access/ReaderTexts.h (the screen reader's)"),
    (DESIGN_COLOUR, {"match/Colours.h"},
     "one of the design's colours: they are defined once, in match/Colours.h (ColourBlue, ColourGreen, ColourRed)"),
    (SUNK_TEST, {"match/BoardView.cpp"},
     "the sunk test on a grid: what a cell holds for its viewer is decided once, by TGridView (match/BoardView.h), "
     "which the painter and the screen reader both read"),
]
# The rules and the computer's engine decide the game itself; they are the sunk test's home.
SUNK_TEST_HOMES = ("rules/", "computer/")


def code_of(line, in_comment):
    """The line without its comments (// and /* */), and whether a block comment is still open after it."""
    out = []
    i = 0
    in_string = False
    while i < len(line):
        if in_comment:
            end = line.find("*/", i)
            if end < 0:
                return "".join(out), True
            i = end + 2
            in_comment = False
            continue
        char = line[i]
        if in_string:
            out.append(char)
            if char == "\\" and i + 1 < len(line):
                out.append(line[i + 1])
                i += 2
                continue
            if char == '"':
                in_string = False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_comment = True
            i += 2
            continue
        else:
            out.append(char)
            if char == '"':
                in_string = True
        i += 1
    return "".join(out), in_comment


def check(root):
    faults = []
    for top in GAME_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                in_comment = False
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        code, in_comment = code_of(line.rstrip("\n"), in_comment)
                        for pattern, homes, what in RULES:
                            if path in homes or (pattern is SUNK_TEST and path.startswith(SUNK_TEST_HOMES)):
                                continue
                            found = pattern.search(code)
                            if found:
                                faults.append(f"{path}:{number}: {found.group(0)} is {what}")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
