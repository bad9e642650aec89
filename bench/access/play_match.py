#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Plays a whole match against the computer by keys, as a blind player with Orca would, and logs every key pressed
# and every turn of the computer with wall-clock times (JSON lines), for speech_figures.py to set beside Orca's
# debug log and the sound at the sink.
#
# Only keys are used: Ctrl+N and Return start the match, Tab reaches «Авторасстановка» and «Готово» and the grid,
# Space presses them; on the grid the cursor keys, Home/End and Page Up/Page Down move by the fewest keys to the
# next target and Space fires. The cursor's cell is read from where the cell that takes the focus lies on its
# grid, a shot's outcome from its cell's name (whether it mentions a hit, a sinking or a miss). The player
# hunts on a checkerboard, follows a hit along its line and leaves the water around a sunk ship alone; ties are
# broken by a generator with a fixed seed, so that the same outcomes lead to the same keys. The fleets and the
# computer's shots are random (the game takes its seed from the clock), so matches differ from run to run.
# Between a miss and the next key the player waits until the computer's turn is over (no event from the game
# for longer than the computer's longest pause) and then until the sink has been quiet for a while: the speech
# of the turn is heard out before the next key (within a listening budget, see below).
# After each key the player waits until Orca has said what it says for it (its debug log has gone quiet), so that
# every utterance lands between its own key and the next.
# With "hot-seat" the same player plays both sides of a match of two players ("Я" and "Ты") at one screen: each
# places by «Авторасстановка» and «Готово», each hunts the other's fleet as above, and after each miss the turn is
# handed over: the player waits until the game has landed the focus on the other side's grid and the sink has
# been quiet, then plays on from there. A press of Space that fires nothing (the first one of a battle, when the
# focus came to the grid other than by a key) is pressed again.
# Usage: play_match.py PLAY-LOG AUDIO-LOG ORCA-DEBUG-LOG ORCA-PID SEED [vs-computer|hot-seat]
import collections
import json
import os
import random
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PLAY_LOG, AUDIO_LOG, ORCA_LOG, ORCA_PID, SEED = sys.argv[1:4] + [int(sys.argv[4]), int(sys.argv[5])]
MODE = sys.argv[6] if len(sys.argv) > 6 else "vs-computer"
MAIN_TITLE = "Vorlund 1.0"
SIZE = 10
ORCA_IDLE = 0.4            # Orca has written nothing for this long: it is done with the key
SPEECH_LIMIT = 5           # a key Orca says nothing about
TURN_QUIET = 2.2           # no event from the game for this long: the computer's turn is over (its pauses: <= 1.5 s)
SOUND_QUIET = 1.2          # the sink quiet for this long: the speech is heard out
TURN_LIMIT = 120
# Hearing a turn out takes as long as its speech: every turn is heard out while the time spent listening stays
# within the budget, and at least the first few whatever it costs, so that a talkative game still ends in minutes.
LISTEN_BUDGET = float(os.environ.get("VORLUND_BENCH_LISTEN", "150"))
HEARD_TURNS_AT_LEAST = 5

events = []
play_log = open(PLAY_LOG, "w", encoding="utf-8", buffering=1)


def record(kind, **fields):
    fields.update(kind=kind, at=time.time())
    play_log.write(json.dumps(fields, ensure_ascii=False) + "\n")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    for event in events[-10:]:
        print(event, file=sys.stderr)
    sys.exit(1)


def cell_position(source):
    """(column, row) of a cell, from where it lies on its grid (10 x 10 cells) rather than from its name."""
    try:
        cell = source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        grid = source.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if grid.width <= 0 or grid.height <= 0:
            return None
        column = (cell.x + cell.width // 2 - grid.x) * SIZE // grid.width + 1
        row = (cell.y + cell.height // 2 - grid.y) * SIZE // grid.height + 1
        return (column, row) if 1 <= column <= SIZE and 1 <= row <= SIZE else None
    except Exception:
        return None


def cells_of(grid):
    """The grid's cells by (column, row)."""
    cells = {}
    for index in range(grid.childCount):
        child = grid.getChildAtIndex(index)
        if child is not None and child.getRole() == pyatspi.ROLE_TABLE_CELL:
            position = cell_position(child)
            if position is not None:
                cells[position] = child
    if len(cells) != SIZE * SIZE:
        fail("the grid shows %d cells, not %d" % (len(cells), SIZE * SIZE))
    return cells


def on_event(event):
    if event.type.startswith("object:state-changed:") and not event.detail1:
        return
    try:
        source = event.source
        entry = {"type": str(event.type), "role": source.getRoleName(), "name": source.name}
        if entry["type"] == "focus:" or entry["type"] == "object:state-changed:focused":
            entry["cell"] = cell_position(source) if entry["role"] == "table cell" else None
            entry["source"] = source
    except Exception:
        return
    entry["at"] = time.time()
    events.append(entry)


for kind in ["focus:", "object:state-changed:focused", "object:state-changed:showing", "object:announcement",
             "object:property-change:accessible-description", "object:property-change:accessible-name",
             "window:activate"]:
    pyatspi.Registry.registerEventListener(on_event, kind)


def orca_running():
    try:
        with open("/proc/%d/stat" % ORCA_PID) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except OSError:
        return False


def pump(seconds):
    if not orca_running():
        fail("Orca ended during the match (its output and debug log are kept)")
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.005)


def wait_for(predicate, timeout, since):
    end = time.monotonic() + timeout
    while True:
        for event in events[since:]:
            if predicate(event):
                return event
        if time.monotonic() > end:
            return None
        pump(0.02)


def key(name, **fields):
    record("key", key=name, **fields)
    subprocess.run(["xdotool", "key", name], check=True)


def focus_main_window():
    # Without a window manager nobody hands the keyboard back to the main window when a dialog closes.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % MAIN_TITLE],
                            capture_output=True, text=True).stdout.split()
    if not window:
        fail("the main window is not on screen")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    pump(0.3)


def is_focus(event):
    return event["type"] in ("focus:", "object:state-changed:focused")


def last_focus(since):
    focused = [event for event in events[since:] if is_focus(event)]
    return focused[-1] if focused else None


def tab_to(predicate, what, backwards=False, limit=20):
    """Presses Tab (or Shift+Tab) until the object that takes the focus satisfies the predicate."""
    for _ in range(limit):
        since = len(events)
        key("shift+Tab" if backwards else "Tab", phase="setup")
        wait_for(is_focus, 2, since)
        pump(0.3)
        focused = last_focus(since)
        if focused is not None and predicate(focused):
            return focused
    fail("Tab never reached %s" % what)


def last_sound():
    try:
        with open(AUDIO_LOG, "rb") as log:
            log.seek(max(0, os.path.getsize(AUDIO_LOG) - 200))
            lines = log.read().decode().split("\n")
        stamps = [float(line.split("\t")[0]) for line in lines if "\t" in line]
        return stamps[-1] if stamps else 0.0
    except (OSError, ValueError):
        return 0.0


class OrcaLog:
    """Follows Orca's debug log: whether Orca wrote anything, and whether it spoke."""

    def __init__(self, path):
        self.log = open(path, "rb")
        self.log.seek(0, os.SEEK_END)
        self.tail = b""

    def read(self):
        new = self.log.read()
        data = self.tail + new
        self.tail = data[-20:]
        return bool(new), b"SPEECH OUTPUT" in data


def said_for_key(orca):
    """Waits until Orca has spoken for the key just pressed and then been idle (its log still) for a moment: a
    whole row, say, takes it a while to gather."""
    start = last = time.monotonic()
    spoken = False
    while True:
        pump(0.05)
        now = time.monotonic()
        wrote, spoke = orca.read()
        spoken = spoken or spoke
        if wrote:
            last = now
        if (spoken and now - last >= ORCA_IDLE) or now - start >= SPEECH_LIMIT:
            return


def turn_over(limit=TURN_LIMIT):
    """Waits until the game has sent no event for longer than the computer's longest pause; the last event's time."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        pump(0.1)
        if events and time.time() - events[-1]["at"] >= TURN_QUIET:
            return events[-1]["at"]
    fail("the computer's turn did not end within %d s" % limit)


def heard_out(limit=TURN_LIMIT):
    """Waits until the sink has been quiet for a while; the time of its last sound."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        pump(0.1)
        if time.time() - last_sound() >= SOUND_QUIET:
            return last_sound()
    return None


class Player:
    """The enemy grid as the player knows it, and the choice of the next target."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.known = {}  # (column, row) -> "miss", "hit", "sunk", "skip"
        self.cursor = (1, 1)

    def free(self, cell):
        column, row = cell
        return 1 <= column <= SIZE and 1 <= row <= SIZE and cell not in self.known

    def open_hits(self):
        return [cell for cell, state in self.known.items() if state == "hit"]

    def targets(self):
        hits = self.open_hits()
        if hits:
            cells = set()
            line = len(hits) > 1
            for column, row in hits:
                for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if line and (dc != 0) != (hits[0][1] == hits[1][1]):
                        continue
                    cells.add((column + dc, row + dr))
            found = [cell for cell in cells if self.free(cell)]
            if found:
                return found
        everything = [(c, r) for r in range(1, SIZE + 1) for c in range(1, SIZE + 1) if self.free((c, r))]
        board = [cell for cell in everything if (cell[0] + cell[1]) % 2 == 0]
        return board or everything

    def next_target(self):
        choices = self.targets()
        best = min(len(keys_between(self.cursor, cell)) for cell in choices)
        nearest = [cell for cell in choices if len(keys_between(self.cursor, cell)) == best]
        return self.random.choice(sorted(nearest))

    def learn(self, cell, outcome):
        self.known[cell] = outcome
        column, row = cell
        if outcome in ("hit", "sunk"):
            for dc in (-1, 1):
                for dr in (-1, 1):
                    if self.free((column + dc, row + dr)):
                        self.known[(column + dc, row + dr)] = "skip"
        if outcome == "sunk":
            ship, todo = set(), [cell]
            while todo:
                c, r = todo.pop()
                if (c, r) in ship or self.known.get((c, r)) not in ("hit", "sunk"):
                    continue
                ship.add((c, r))
                todo += [(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)]
            for c, r in ship:
                self.known[(c, r)] = "sunk"
                for dc in (-1, 0, 1):
                    for dr in (-1, 0, 1):
                        if self.free((c + dc, r + dr)):
                            self.known[(c + dc, r + dr)] = "skip"


MOVES = {
    "Left": lambda c, r: (max(1, c - 1), r), "Right": lambda c, r: (min(SIZE, c + 1), r),
    "Up": lambda c, r: (c, max(1, r - 1)), "Down": lambda c, r: (c, min(SIZE, r + 1)),
    "Home": lambda c, r: (1, r), "End": lambda c, r: (SIZE, r),
    "Prior": lambda c, r: (c, 1), "Next": lambda c, r: (c, SIZE),
}


def keys_between(start, goal, _paths={}):
    """The fewest cursor keys from one cell to another (breadth first over the keys above)."""
    if (start, goal) not in _paths:
        paths = {start: []}
        queue = collections.deque([start])
        while queue:
            cell = queue.popleft()
            for name, move in MOVES.items():
                after = move(*cell)
                if after not in paths:
                    paths[after] = paths[cell] + [name]
                    queue.append(after)
        for cell, path in paths.items():
            _paths[(start, cell)] = path
    return _paths[(start, goal)]


def outcome_of(name):
    """A shot's outcome from its cell's name, whatever else the name says."""
    text = name.lower()
    if "потоп" in text or "убит" in text:
        return "sunk"
    if "попад" in text or "ранен" in text:
        return "hit"
    if "мимо" in text or "промах" in text:
        return "miss"
    return None


def game():
    end = time.monotonic() + 20
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Vorlund":
                return app
        pump(0.2)
    fail("the game never appeared on the accessibility bus")


def match_over(since):
    """Whether a window other than the main one (the game-over dialog) came to the front."""
    return any(event["type"] == "window:activate" and event["name"] != MAIN_TITLE for event in events[since:])


def main():
    game()
    pump(1)
    focus_main_window()
    since = len(events)
    key("ctrl+n", phase="setup")
    if wait_for(lambda e: e["type"] == "window:activate" and e["name"] != MAIN_TITLE, 5, since) is None:
        fail("Ctrl+N opened no dialog")
    key("Return", phase="setup")
    pump(0.5)
    focus_main_window()

    tab_to(lambda e: e["name"] == "Авторасстановка", "«Авторасстановка»")
    key("space", phase="setup")
    pump(0.5)
    tab_to(lambda e: e["name"] == "Готово", "«Готово»")
    key("space", phase="setup")
    pump(1)
    cell = tab_to(lambda e: e["cell"] is not None, "the grid")
    grid = cells_of(cell["source"].parent)
    orca = OrcaLog(ORCA_LOG)
    said_for_key(orca)

    player = Player(SEED)
    player.cursor = cell["cell"]
    shot = 0
    heard_turns, listened = 0, 0.0
    record("battle")
    while len([s for s in player.known.values() if s == "sunk"]) < 20:
        shot += 1
        target = player.next_target()
        for name in keys_between(player.cursor, target):
            since = len(events)
            orca.read()
            key(name, shot=shot)
            wait_for(lambda e: is_focus(e) and e["cell"] is not None, 2, since)
            said_for_key(orca)
            focused = last_focus(since)
            if focused is None or focused["cell"] is None:
                fail("the cursor key %s moved no focus" % name)
            player.cursor = focused["cell"]
        if player.cursor != target:
            fail("the cursor is on %s, not on %s" % (player.cursor, target))
        since = len(events)
        orca.read()
        key("space", shot=shot, fire=True)
        said_for_key(orca)
        outcome = outcome_of(grid[target].name)
        if outcome is None:
            fail("the shot at %s changed nothing the player can tell" % (target,))
        player.learn(target, outcome)
        record("outcome", shot=shot, cell=list(target), outcome=outcome)
        if match_over(since):
            break
        if outcome == "miss":
            last_event = turn_over()
            heard = None
            if heard_turns < HEARD_TURNS_AT_LEAST or listened < LISTEN_BUDGET:
                started = time.monotonic()
                heard = heard_out()
                listened += time.monotonic() - started
                heard_turns += 1
            record("turn", shot=shot, last_event=last_event, heard_until=heard)
            if match_over(since):
                break
    record("end", shots=shot, won=len([s for s in player.known.values() if s == "sunk"]) == 20)
    pump(1)
    key("Return", phase="end")  # closes the game-over dialog
    pump(0.5)
    focus_main_window()
    key("ctrl+q", phase="end")


def shoot(player, grid, orca, shot):
    """One shot of a player whose cursor is on their enemy grid: the fewest keys to the next target, then Space
    (again if the first press only told the cell). The outcome, learnt."""
    target = player.next_target()
    for name in keys_between(player.cursor, target):
        since = len(events)
        orca.read()
        key(name, shot=shot)
        wait_for(lambda e: is_focus(e) and e["cell"] is not None, 2, since)
        said_for_key(orca)
        focused = last_focus(since)
        if focused is None or focused["cell"] is None:
            fail("the cursor key %s moved no focus" % name)
        player.cursor = focused["cell"]
    if player.cursor != target:
        fail("the cursor is on %s, not on %s" % (player.cursor, target))
    for press in range(2):
        orca.read()
        key("space", shot=shot, fire=True, press=press + 1)
        said_for_key(orca)
        outcome = outcome_of(grid[target].name)
        if outcome is not None:
            player.learn(target, outcome)
            record("outcome", shot=shot, cell=list(target), outcome=outcome, presses=press + 1)
            return outcome
    fail("two presses at %s changed nothing the player can tell" % (target,))


def same_grid(cell, grid):
    """Whether the cell is one of the grid's (the two areas' grids lie on the same place of the screen)."""
    return any(cell == other for other in grid.values())


def hot_seat():
    game()
    pump(1)
    focus_main_window()
    since = len(events)
    key("ctrl+n", phase="setup")
    if wait_for(lambda e: e["type"] == "window:activate" and e["name"] != MAIN_TITLE, 5, since) is None:
        fail("Ctrl+N opened no dialog")
    key("Down", phase="setup")  # «Игрок 1 - Игрок 2»; the names stay "Я" and "Ты"
    key("Return", phase="setup")
    pump(0.5)
    focus_main_window()
    for _ in range(2):
        tab_to(lambda e: e["name"] == "Авторасстановка", "«Авторасстановка»")
        key("space", phase="setup")
        pump(0.5)
        tab_to(lambda e: e["name"] == "Готово", "«Готово»")
        since = len(events)
        key("space", phase="setup")
        if wait_for(lambda e: is_focus(e) and e["cell"] is not None, 5, since) is None:
            fail("«Готово» landed the focus on no cell")
        pump(1)
    landing = last_focus(0)
    orca = OrcaLog(ORCA_LOG)
    said_for_key(orca)

    players = [Player(SEED), Player(SEED + 1)]
    grids = [None, None]
    turn = 0
    shot = 0
    heard_turns, listened = 0, 0.0
    record("battle", mode="hot-seat")
    while True:
        player = players[turn]
        if landing is not None:
            # The turn has come to this player: the cursor is where the game landed the focus.
            if grids[turn] is None:
                grids[turn] = cells_of(landing["source"].parent)
            player.cursor = landing["cell"]
            landing = None
        shot += 1
        since = len(events)
        outcome = shoot(player, grids[turn], orca, shot)
        if match_over(since):
            break
        if outcome != "miss":
            continue
        # The hand-over: the other side's grid takes the focus.
        landed = wait_for(lambda e: is_focus(e) and e["cell"] is not None and not same_grid(e["source"], grids[turn]),
                          10, since)
        if landed is None:
            fail("after the miss of shot %d the focus landed on no cell of the other grid" % shot)
        last_event = turn_over()
        heard = None
        if heard_turns < HEARD_TURNS_AT_LEAST or listened < LISTEN_BUDGET:
            started = time.monotonic()
            heard = heard_out()
            listened += time.monotonic() - started
            heard_turns += 1
        record("handover", shot=shot, landed=landed["at"], last_event=last_event, heard_until=heard)
        landing = last_focus(since)
        turn = 1 - turn
    record("end", shots=shot, won=True)
    pump(1)
    key("Return", phase="end")  # closes the game-over dialog
    pump(0.5)
    focus_main_window()
    key("ctrl+q", phase="end")


hot_seat() if MODE == "hot-seat" else main()
