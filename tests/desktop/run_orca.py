#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Starts Orca as /usr/bin/orca does for "--debug-file LOG -u PREFS", but without what that launcher does to every
# Orca of the same user: "--replace" kills them all (pgrep -x orca, SIGKILL), and without it the launcher refuses
# to start while any runs. Private sessions side by side (tests, benchmarks, other users' runs as the same user)
# would end each other's screen reader. Orca itself runs unchanged, at the settings found in PREFS (none: its
# defaults); its debug log is written line by line, so that it may be followed while Orca runs.
# Usage: run_orca.py PREFS-FOLDER DEBUG-LOG
import sys

from orca import debug


def main():
    prefs, log = sys.argv[1], sys.argv[2]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


sys.exit(main())
