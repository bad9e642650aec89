#!/usr/bin/python3
# Plays the start of a match against the computer with key presses from xdotool while listening on the AT-SPI bus
# as a screen reader does, and checks what a reader is told: the grids as tables with headers, a focus event for
# each cell the cursor moves to, never a hidden ship, and the outcome of the player's shots and of the computer's
# as description changes of the focused object (what Orca speaks unprompted).
import json
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EVENT_LOG = sys.argv[1] if len(sys.argv) > 1 else "/dev/null"
WINDOW_TITLE = "^Vorlund 1.0$"
PLAYER_MESSAGES = {"ПОПАЛ! СНОВА ВАШ ХОД!", "УБИЛ!!! СНОВА ВАШ ХОД!", "МИМО. Ходит компьютер."}
COMPUTER_SHOT = re.compile(r"^Компьютер: ([А-К])(\d+) — (мимо|попадание|потоплен)$")
LETTERS = "АБВГДЕЖЗИК"

events = []
log = open(EVENT_LOG, "w", encoding="utf-8", buffering=1)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    print("--- the last events:", file=sys.stderr)
    for event in events[-15:]:
        print(json.dumps(event, ensure_ascii=False), file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def on_event(event):
    if event.type.startswith("object:state-changed:") and not event.detail1:
        return
    try:
        source = event.source
        record = {"type": str(event.type), "role": source.getRoleName(), "name": source.name,
                  "description": source.description}
    except Exception as error:  # the object may be gone already
        record = {"type": str(event.type), "role": "", "name": "", "error": str(error)}
    if isinstance(event.any_data, str):
        record["any_data"] = event.any_data
    else:
        record["any_data_type"] = repr(event.any_data)
    record["at"] = time.monotonic()
    events.append(record)
    log.write(json.dumps(record, ensure_ascii=False) + "\n")


for kind in ["focus:", "object:state-changed:focused", "object:state-changed:showing",
             "object:property-change:accessible-description", "window:activate"]:
    pyatspi.Registry.registerEventListener(on_event, kind)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.005)


def wait_for(predicate, timeout, since):
    """The first event from index `since` on that satisfies the predicate, waiting up to `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        for event in events[since:]:
            if predicate(event):
                return event
        if time.monotonic() > end:
            return None
        pump(0.02)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def focus_main_window():
    # Without a window manager nobody hands the keyboard back to the main window when a dialog closes.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_TITLE],
                            capture_output=True, text=True).stdout.split()
    check(window, "the main window is not on screen")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    pump(0.3)


def focus_event(event):
    return event["type"] == "focus:"


def notice(event):
    """The text of a notification the game showed to the reader, or None."""
    if event["type"] == "object:state-changed:showing" and event["role"] == "notification":
        return event["name"]
    return None


def press_for_focus(keys, timeout=3):
    """The focus events settle on the last object that took the focus (an area, then its cursor's cell)."""
    since = len(events)
    key(*keys)
    if wait_for(focus_event, timeout, since) is None:
        return None
    pump(0.2)
    return [event for event in events[since:] if focus_event(event)][-1]


def game():
    end = time.monotonic() + 20
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Vorlund":
                return app
        pump(0.2)
    fail("the game never appeared on the accessibility bus")


def tables(app):
    found = pyatspi.findAllDescendants(app, lambda obj: obj.getRole() == pyatspi.ROLE_TABLE)
    return [table for table in found if table.parent is not None and table.parent.name.startswith("Поле игрока")]


def table_of(app, area_name, title):
    for table in tables(app):
        if table.parent.name == area_name and table.name == title:
            return table
    fail("no table %r in %r" % (title, area_name))


def cell_name(app, area_name, title, column, row):
    return table_of(app, area_name, title).queryTable().getAccessibleAt(row - 1, column - 1).name


def cell_names(table):
    return [table.getChildAtIndex(index).name for index in range(100)]


def main():
    app = game()
    pump(1)
    focus_main_window()

    since = len(events)
    key("ctrl+n")
    check(wait_for(lambda e: e["type"] == "window:activate" and e["name"] == "Новая игра", 5, since),
          "Ctrl+N did not open the new-game dialog")
    key("Return")
    pump(0.5)
    focus_main_window()

    # Tab through the panel's controls onto the grid: the reader lands on the cursor's cell.
    cell = None
    for _ in range(12):
        event = press_for_focus(["Tab"])
        if event is not None and event["role"] == "table cell":
            cell = event
            break
    check(cell is not None, "Tab never reached a cell of the grid")
    check(cell["name"] == "А1: вода", "the cursor starts on А1 of the left grid, got %r" % cell["name"])

    # The tree: two tables per drawing area with 10 x 10 cells, letters and numbers as headers.
    found = tables(app)
    check(len(found) == 4, "expected 4 tables, found %d" % len(found))
    for table in found:
        check(table.name in ("МОЙ ФЛОТ", "ФЛОТ ПРОТИВНИКА"), "table named %r" % table.name)
        grid = table.queryTable()
        check(grid.nRows == 10 and grid.nColumns == 10, "a table of %d x %d" % (grid.nRows, grid.nColumns))
        check(grid.getColumnHeader(1).name == "Б", "column header %r" % grid.getColumnHeader(1).name)
        check(grid.getRowHeader(2).name == "3", "row header %r" % grid.getRowHeader(2).name)
        check(grid.getColumnDescription(9) == "К", "column description %r" % grid.getColumnDescription(9))
        cells = [table.getChildAtIndex(i) for i in range(table.childCount)]
        check(sum(c.getRole() == pyatspi.ROLE_TABLE_CELL for c in cells) == 100, "100 cells per table")
    check(cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", 2, 3) == "Б3: вода", "cell Б3 of the own fleet")

    # A ship placed by Space on А1, and taken away again.
    key("space")
    pump(0.3)
    check(cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", 1, 1) == "А1: корабль", "Space placed no ship on А1")
    key("space")
    pump(0.3)
    check(cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", 1, 1) == "А1: вода", "Space did not take the ship away")

    # "Авторасстановка" and "Готово" by Shift+Tab, Space and Tab.
    for _ in range(4):
        event = press_for_focus(["shift+Tab"])
        if event is not None and event["name"] == "Авторасстановка":
            break
    check(event is not None and event["name"] == "Авторасстановка", "Shift+Tab never reached Авторасстановка")
    key("space")
    event = press_for_focus(["Tab"])
    check(event is not None and event["name"] == "Готово", "Tab did not reach Готово")
    since = len(events)
    key("space")
    told = wait_for(lambda e: notice(e) == "ВАШ ХОД", 5, since)
    check(told is not None, "the battle's first message did not reach the reader")

    cell = None
    for _ in range(12):
        event = press_for_focus(["Tab"])
        if event is not None and event["role"] == "table cell":
            cell = event
            break
    check(cell is not None and cell["name"] == "А1: вода", "Tab did not reach А1 of the right grid")

    # The cursor keys: one focus event per cell, named with coordinate and state.
    since = len(events)
    key("Right", "Down", "Down")
    pump(0.5)
    moved = [e["name"] for e in events[since:] if focus_event(e)]
    check(moved == ["Б1: вода", "Б2: вода", "Б3: вода"], "focus events while the cursor moved: %r" % moved)

    # Nothing tells an unhit ship of the computer.
    check(not any("корабль" in name for name in cell_names(table_of(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА"))),
          "the enemy grid tells a ship")
    for title in ("МОЙ ФЛОТ", "ФЛОТ ПРОТИВНИКА"):
        check(not any(":" in name for name in cell_names(table_of(app, "Поле игрока 2", title))),
              "the computer's hidden tab tells cell states")

    # Shots by Space along the rows until one misses; each outcome reaches the reader on the focused cell.
    column, row = 2, 3
    missed = False
    for _ in range(100):
        since = len(events)
        key("space")
        told = wait_for(lambda e: notice(e) in PLAYER_MESSAGES, 5, since)
        check(told is not None, "no outcome of the shot at %s%d reached the reader" % (LETTERS[column - 1], row))
        name = cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", column, row)
        check(re.match(r"^%s%d: (мимо|попадание|потоплен)$" % (LETTERS[column - 1], row), name),
              "the cell shot at is named %r" % name)
        if notice(told) == "МИМО. Ходит компьютер.":
            check(name.endswith(": мимо"), "a miss, but the cell is named %r" % name)
            missed = True
            turn_began = events.index(told)
            break
        # On to a cell not shot at yet: along the row, then down to the next row.
        while True:
            if column < 10:
                key("Right")
                column += 1
            else:
                key("Home", "Down")
                column, row = 1, row + 1
            pump(0.1)
            if cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", column, row).endswith(": вода"):
                break
    check(missed, "no shot missed")

    # The computer's turn: each of its shots, with cell and outcome, and the hand-back.
    since = turn_began
    back = wait_for(lambda e: notice(e) == 'ХОДИТ игрок "Игрок"', 60, since)
    check(back is not None, "the end of the computer's turn did not reach the reader")
    told = [notice(e) for e in events[since:] if notice(e)]
    shots = [COMPUTER_SHOT.match(text) for text in told if COMPUTER_SHOT.match(text)]
    check(shots, "no shot of the computer reached the reader")
    check(shots[-1].group(3) == "мимо", "the computer's turn ended with %r" % shots[-1].group(0))
    for shot in shots:
        shot_column = LETTERS.index(shot.group(1)) + 1
        name = cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", shot_column, int(shot.group(2)))
        state = name.split(": ")[1]
        expected = {"мимо": ("мимо",), "попадание": ("попадание", "потоплен"), "потоплен": ("потоплен",)}
        check(state in expected[shot.group(3)], "%r told, the own grid says %r" % (shot.group(0), name))
    check("Компьютер промазал..." in told, "the computer's miss message did not reach the reader")
    check(told.index("Компьютер промазал...") == told.index(shots[-1].group(0)) + 1,
          "the computer's last shot was not told right before its miss message: %r" % told)

    # The focused cell keeps the last notice as its description, for a reader asked where it is.
    focused = [e for e in events if focus_event(e)][-1]
    check(focused["role"] == "table cell", "the focus left the grid during the computer's turn")
    shot_cell = table_of(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА").queryTable().getAccessibleAt(row - 1, column - 1)
    check(shot_cell.description == 'ХОДИТ игрок "Игрок"', "the focused cell's description is %r" % shot_cell.description)

    print("AT-SPI: %d events; computer's shots told: %s" % (len(events), ", ".join(s.group(0) for s in shots)))
    key("ctrl+q")


main()
