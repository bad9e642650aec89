#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Checks that every file of the game's libraries includes only what its library may use: rules <- computer <- match
# <- ui (ui/render and ui/access below the rest of ui), with sound and settings beside; the logic libraries include
# no Qt GUI or widgets header, rules and computer no Qt at all. Prints each include against these arrows with its
# file and line, and exits 1 when there is one. The build runs it before it compiles any library.
import os
import re
import sys

# Each folder of the game's code and the folders it may include from (its own always). A folder not listed here
# (tests, bench) may include anything.
LAYERS = {
    "rules": [],
    "computer": ["rules"],
    "match": ["rules", "computer"],
    "sound": [],
    "settings": [],
    "ui/render": ["rules", "computer", "match"],
    "ui/access": ["rules", "computer", "match", "ui/render"],
    "ui": ["rules", "computer", "match", "sound", "settings", "ui/render", "ui/access"],
}
# Qt headers a folder may not include: none at all, or none of Qt's GUI and widgets modules. The link lines keep
# the module headers out of reach already; these catch the spellings with a module prefix ("QtWidgets/QWidget").
NO_QT = {"rules", "computer"}
QT_CORE_ONLY = {"match", "sound", "settings"}
GUI_PREFIXES = ("QtGui/", "QtWidgets/", "QtOpenGL", "QtQuick")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The most specific layer folder holding a path relative to the root, or None."""
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def resolve(root, including, name):
    """The file a quoted include names, relative to the root: beside the including file first, then from the root."""
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root):
    faults = []
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = layer_of(path)
                if own != layer:
                    continue  # a deeper layer's file, checked as that layer's
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        bracket, header = match.groups()
                        where = f"{path}:{number}"
                        if bracket == "<" and header.startswith("Q"):
                            if own in NO_QT:
                                faults.append(f"{where}: includes <{header}>, but {own}/ uses no Qt")
                            elif own in QT_CORE_ONLY and header.startswith(GUI_PREFIXES):
                                faults.append(f"{where}: includes <{header}>, but {own}/ uses Qt Core only")
                            continue
                        if bracket != '"':
                            continue
                        target = resolve(root, path, header)
                        target_layer = layer_of(target) if target else None
                        if target_layer is None or target_layer == own:
                            continue
                        if target_layer not in LAYERS[own]:
                            allowed = ("only " + ", ".join(LAYERS[own])) if LAYERS[own] else "none of the others"
                            faults.append(f'{where}: includes "{header}" from {target_layer}/, but {own}/ may use '
                                          f"{allowed}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print("The libraries depend one way: rules <- computer <- match <- ui (ui/render and ui/access below the rest "
              "of ui); sound and settings stand beside and only ui uses them.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
