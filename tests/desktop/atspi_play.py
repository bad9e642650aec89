#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Plays by key presses from xdotool while listening on the AT-SPI bus as a screen reader does, and checks what a
# reader is told: the grids as groups of named cells, a focus event for each cell the cursor moves to, never a
# hidden ship, and every message as a notice (what Orca speaks unprompted). With "vs-computer": a whole match
# against the computer — F1 before any game, the keys that play heard out, placing by hand, a refused fleet, the
# first Space of the battle (which tells the cell and fires nothing), shots until one misses, the computer's turn,
# the keys F1 to F4 and F1 twice, then the computer's fleet (read from the note that vorlund_fleet_note writes)
# sunk to the win, and F2 after it. With "hot-seat": a whole match of two players at one screen, both missing at
# one cell so that the second hand-over lands on a cell of the same name as the first player's.
# Usage: atspi_play.py EVENT-LOG vs-computer|hot-seat [FLEET-NOTE]
# With Orca running, VORLUND_ORCA_LOG names its debug log and VORLUND_ORCA_LOG_FROM the byte where this match's
# part of it begins: the game-over dialog is closed only once Orca has spoken it, and the game only once Orca has
# spoken the match's result twice (with the game-over dialog and by F2), each after a minute and a half at most
# (Orca, which also echoes every key, falls far behind on a crowded machine). VORLUND_SPEECHD_LOG names the speech
# server's log, at the level that shows each text and each index mark: the player goes on after the keys line only
# once the synthesiser has said it to its end.
import json
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EVENT_LOG = sys.argv[1] if len(sys.argv) > 1 else "/dev/null"
FLEET_NOTE = sys.argv[3] if len(sys.argv) > 3 else None
KEYS_LINE = "Стрелки, буква с номером, пробел ставит или стреляет, F1 где вы, F2 сообщение, F3 флоты, F4 строка."
FIRST_SPACE = "А1 вода. Ещё раз стреляет"
WINDOW_TITLE = "^Vorlund 1.0$"
PLAYER_MESSAGES = {"ПОПАЛ! СНОВА ВАШ ХОД!", "УБИЛ!!! СНОВА ВАШ ХОД!", "МИМО"}
COMPUTER_SHOT = re.compile(r"^([А-К])(\d+) (мимо|попадание|потоплен)$")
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


ORCA_LOG = os.environ.get("VORLUND_ORCA_LOG")
orca_read_at = int(os.environ.get("VORLUND_ORCA_LOG_FROM", "0"))
orca_pending = b""
orca_spoken = []


def orca_utterances():
    """What Orca has spoken in this match so far, its log read on from where the last look stopped."""
    global orca_read_at, orca_pending
    if ORCA_LOG:
        with open(ORCA_LOG, "rb") as debug:
            debug.seek(orca_read_at)
            data = debug.read()
        orca_read_at += len(data)
        text = orca_pending + data
        cut = text.rfind(b"\n") + 1
        orca_pending = text[cut:]
        orca_spoken.extend(re.findall(r"SPEECH OUTPUT: '([^']*)'", text[:cut].decode("utf-8", "replace")))
    return orca_spoken


def spoken_times(text):
    return len([line for line in orca_utterances() if text in line])


def wait_for_speech(text, times, timeout=90, without_orca=1):
    """Orca speaks what it is given a little later, much later on a busy machine: waits until its debug log shows
    `text` in `times` utterances of this match, then a moment more for Orca to fall silent. Without Orca, waits
    `without_orca` seconds."""
    if not ORCA_LOG:
        pump(without_orca)
        return
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if spoken_times(text) >= times:
            pump(0.5)
            return
        pump(0.2)
    print("Orca had not spoken %r %d times after %d s; its last utterances: %r"
          % (text, times, timeout, orca_spoken[-5:]), file=sys.stderr)


def wait_for_speech_after(first, then, timeout=30):
    """Waits until Orca has spoken `then` after its latest `first` (a hand-over's landing after its notice)."""
    if not ORCA_LOG:
        pump(1)
        return
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        spoken = [line.rstrip(". ") for line in orca_utterances()]
        if first in spoken and then in spoken[len(spoken) - 1 - spoken[::-1].index(first):]:
            pump(0.3)
            return
        pump(0.1)
    print("Orca had not spoken %r after %r within %d s; its last utterances: %r"
          % (then, first, timeout, orca_spoken[-5:]), file=sys.stderr)


SPEECHD_LOG = os.environ.get("VORLUND_SPEECHD_LOG")
speechd_read_at = os.path.getsize(SPEECHD_LOG) if SPEECHD_LOG and os.path.exists(SPEECHD_LOG) else 0
speechd_pending = b""
speechd_speaking = None
speechd_heard = []


def last_word_mark(text):
    """The name of the index mark that speech-dispatcher puts before a text's last word: its start and end."""
    return "%d:%d" % (text.rstrip().rfind(" ") + 1, len(text.rstrip()))


def heard_to_the_end():
    """The texts that the synthesiser has said up to their last word in this match, from the speech server's log
    (read on from where the last look stopped): it takes up a text as it begins to say it, and reports each index
    mark as the sound reaches it."""
    global speechd_read_at, speechd_pending, speechd_speaking
    if SPEECHD_LOG:
        with open(SPEECHD_LOG, "rb") as server:
            server.seek(speechd_read_at)
            data = server.read()
        speechd_read_at += len(data)
        text = speechd_pending + data
        cut = text.rfind(b"\n") + 1
        speechd_pending = text[cut:]
        for line in text[:cut].decode("utf-8", "replace").splitlines():
            taken = re.search(r"'symbols\.dic' translated '(.*)' to '.*'$", line)
            if taken:
                speechd_speaking = taken.group(1)
                continue
            mark = re.search(r"speak_queue reporting index mark \|([^|]*)\|", line)
            if mark and speechd_speaking and mark.group(1) == last_word_mark(speechd_speaking):
                speechd_heard.append(speechd_speaking)
                speechd_speaking = None
    return speechd_heard


def hear_out(text, since=0, times=1, at_least=0.0, timeout=40):
    """The player listens until the synthesiser has said `text` to its end `times` times from the `since`th text
    it said to its end in this match (speech on a crowded machine comes slower than its rate), and at least
    `at_least` seconds."""
    end = time.monotonic() + timeout
    floor = time.monotonic() + at_least

    def heard():
        return [said.rstrip(". ") for said in heard_to_the_end()[since:]].count(text.rstrip(". "))

    if ORCA_LOG and SPEECHD_LOG:
        while heard() < times and time.monotonic() < end:
            pump(0.2)
        if heard() < times:
            print("the synthesiser had not said %r to its end %d times after %d s" % (text, times, timeout),
                  file=sys.stderr)
    pump(max(0.0, floor - time.monotonic()))


def orca_caught_up(timeout=20):
    """Before the next key: Orca has spoken the latest notice as often as the game gave it. A starved Orca (a crowded
    machine) that is handed the next notices before it came to one drops it unspoken."""
    if not ORCA_LOG:
        return
    told = [notice(e).rstrip(". ") for e in events if notice(e)]
    if not told:
        return
    end = time.monotonic() + timeout
    while spoken_times(told[-1]) < told.count(told[-1]) and time.monotonic() < end:
        pump(0.05)


def key(*keys):
    orca_caught_up()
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


def grids(app):
    found = pyatspi.findAllDescendants(app, lambda obj: obj.name in ("МОЙ ФЛОТ", "ФЛОТ ПРОТИВНИКА"))
    return [grid for grid in found if grid.parent is not None and grid.parent.name.startswith("Поле игрока")]


# The grids, found once: a walk of the whole tree over the bus is slow on a loaded machine.
found_grids = {}


def grid_of(app, area_name, title):
    # On a crowded machine a call of the walk may time out and leave a grid out: the walk is tried again.
    for attempt in range(5):
        if (area_name, title) in found_grids:
            return found_grids[(area_name, title)]
        if attempt:
            pump(0.5)
        for grid in grids(app):
            found_grids[(grid.parent.name, grid.name)] = grid
    fail("no grid %r in %r after five walks of the tree" % (title, area_name))


def cell_name(app, area_name, title, column, row):
    return grid_of(app, area_name, title).getChildAtIndex((row - 1) * 10 + column - 1).name


def cell_names(grid):
    return [grid.getChildAtIndex(index).name for index in range(100)]


def press_for_notice(keys, predicate, timeout=5):
    since = len(events)
    key(*keys)
    return wait_for(lambda e: notice(e) is not None and predicate(notice(e)), timeout, since)


def new_game(mode="Игрок - Компьютер", *choice):
    """Ctrl+N, the keys given in the new-game dialog, Return once Orca has said the mode chosen, as a player who
    listens; the focus is then on А1 of the grid to place on. (Orca speaks a dialog's objects late, and what it has
    not begun before the key that closes the dialog it speaks after it, in full.)"""
    focus_main_window()
    since = len(events)
    key("ctrl+n")
    check(wait_for(lambda e: e["type"] == "window:activate" and e["name"] == "Новая игра", 5, since),
          "Ctrl+N did not open the new-game dialog")
    if choice:
        wait_for_speech("Игрок - Компьютер", 1, timeout=20, without_orca=0)
        key(*choice)
    wait_for_speech(mode, 1, timeout=20, without_orca=0)
    since = len(events)
    key("Return")
    pump(0.5)
    focus_main_window()
    cell = wait_for(lambda e: focus_event(e) and e["role"] == "table cell", 5, since)
    check(cell is not None and cell["name"] == "А1 вода", "after the dialog the focus is not on А1: %r" % cell)


def back_from_dialog(title, since):
    """Return on the dialog titled so, then the focus back on a cell of the main window's grid."""
    check(wait_for(lambda e: e["type"] == "window:activate" and e["name"].startswith(title), 5, since),
          "no %r dialog came up" % title)
    # Orca speaks the dialog, its title first; closed at once, it would be gone before Orca came to it.
    wait_for_speech(title, 1, without_orca=3)
    since = len(events)
    key("Return")
    pump(0.5)
    focus_main_window()
    cell = wait_for(lambda e: focus_event(e) and e["role"] == "table cell", 5, since)
    check(cell is not None, "after the %r dialog the focus is on no cell" % title)
    pump(1.5)  # Orca speaks the return to the main window


# A key this long after the keys line was given (ReaderVoice.h: KeysLineSpeakingTime, and a margin) does not have
# it given again.
KEYS_LINE_SPEAKING = 10.5


def hear_keys_line(told, times):
    """The keys that play, told (an event): the player hears them out before the next key, which would cut them
    short, and waits at least until a key no longer makes the game tell them again."""
    wait_for_speech(KEYS_LINE, times, without_orca=0)
    hear_out(KEYS_LINE, times=times, at_least=told["at"] + KEYS_LINE_SPEAKING - time.monotonic())


def button_back(name):
    """Shift+Tab from the grid until the button has the focus."""
    for _ in range(3):
        event = press_for_focus(["shift+Tab"])
        if event is not None and event["name"] == name:
            return
    fail("Shift+Tab never reached %s" % name)


def main():
    app = game()
    pump(1)
    # Before any game F1 tells how to start one.
    focus_main_window()
    check(press_for_notice(["F1"], lambda t: t.startswith("Игра не начата.")), "F1 before a game did not say how to start one")
    new_game()
    # At the start of the run's first match the keys that play are told once the player pauses (no key, no notice of
    # the game for 2 s).
    told = wait_for(lambda e: notice(e) == KEYS_LINE, 8, 0)
    check(told, "the keys that play were not told after a pause")
    hear_keys_line(told, 1)

    # The tree: two grids of 100 cells per drawing area and a status line.
    found = grids(app)
    check(len(found) == 4, "expected 4 grids, found %d" % len(found))
    for grid in found:
        check(grid.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE),
              "a grid is a %s, which a reader reads a whole row at a time" % grid.getRoleName())
        check(grid.childCount == 100 and all(grid.getChildAtIndex(i).getRole() == pyatspi.ROLE_TABLE_CELL
                                             for i in (0, 55, 99)), "100 cells per grid")
    check(cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", 2, 3) == "Б3 вода", "cell Б3 of the own fleet")

    # Jump to Б3 by the keys that bear "Б" and "3" (in the Latin layout "," and "3"); Space places a ship there
    # and says so, Space again takes it away.
    event = press_for_focus(["comma", "3"])
    check(event is not None and event["name"] == "Б3 вода", "the jump did not reach Б3: %r" % event)
    check(press_for_notice(["space"], lambda t: t == "Б3 корабль"), "placing on Б3 was not told")
    check(press_for_notice(["space"], lambda t: t == "Б3 вода"), "taking the ship away was not told")

    # "Готово" on an empty grid, twice: the reason each time.
    button_back("Готово")
    for _ in range(2):
        check(press_for_notice(["space"], lambda t: t == "ОШИБКА, нет ни одного корабля"),
              "a refused fleet's reason was not told")
    event = press_for_focus(["shift+Tab"])
    check(event is not None and event["name"] == "Авторасстановка", "Shift+Tab did not reach Авторасстановка")
    check(press_for_notice(["space"], lambda t: t == "Флот расставлен"), "the placed fleet was not told")
    check(press_for_notice(["F3"], lambda t: t == "Расставлено клеток 20 из 20"), "F3 did not sum up the placing")
    event = press_for_focus(["Tab"])
    check(event is not None and event["name"] == "Готово", "Tab did not reach Готово")
    since = len(events)
    heard = len(heard_to_the_end())
    key("space")
    check(wait_for(lambda e: notice(e) == "ВАШ ХОД", 5, since), "the battle's first message did not reach the reader")
    cell = wait_for(lambda e: focus_event(e) and e["role"] == "table cell", 5, since)
    check(cell is not None and cell["name"] == "А1 вода", "the battle does not start on А1: %r" % cell)
    hear_out("А1 вода", since=heard)
    # The first Space of the battle, the focus having come with it: the cell and that the next press fires, and no
    # shot; the player hears it out.
    heard = len(heard_to_the_end())
    check(press_for_notice(["space"], lambda t: t == FIRST_SPACE), "the battle's first Space told nothing")
    check(cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", 1, 1) == "А1 вода", "the battle's first Space fired")
    hear_out(FIRST_SPACE, since=heard)

    # The cursor keys: one focus event per cell, named with coordinate and state.
    since = len(events)
    key("Right", "Down", "Down")
    pump(0.5)
    moved = [e["name"] for e in events[since:] if focus_event(e)]
    check(moved == ["Б1 вода", "Б2 вода", "Б3 вода"], "focus events while the cursor moved: %r" % moved)
    check(press_for_notice(["Up", "Up", "Up"], lambda t: t == "край"), "no cue at the grid's edge")

    # Nothing tells an unhit ship of the computer.
    check(not any("корабль" in name for name in cell_names(grid_of(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА"))),
          "the enemy grid tells a ship")
    for title in ("МОЙ ФЛОТ", "ФЛОТ ПРОТИВНИКА"):
        check(all(re.match(r"^[А-К]\d+$", name) for name in cell_names(grid_of(app, "Поле игрока 2", title))),
              "the computer's hidden tab tells cell states")

    # Shots by Space along the rows until one misses; each outcome reaches the reader.
    column, row = 2, 1
    missed = False
    for _ in range(100):
        since = len(events)
        key("space")
        told = wait_for(lambda e: notice(e) in PLAYER_MESSAGES, 5, since)
        check(told is not None, "no outcome of the shot at %s%d reached the reader" % (LETTERS[column - 1], row))
        name = cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", column, row)
        check(re.match(r"^%s%d (мимо|попадание|потоплен)$" % (LETTERS[column - 1], row), name),
              "the cell shot at is named %r" % name)
        if notice(told) == "МИМО":
            check(name.endswith(" мимо"), "a miss, but the cell is named %r" % name)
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
            if cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", column, row).endswith(" вода"):
                break
    check(missed, "no shot missed")

    # The computer's turn: one notice per shot with cell and outcome, none restating it, the hand-back once.
    since = turn_began
    back = wait_for(lambda e: notice(e) == "ХОДИТ игрок Игрок", 60, since)
    check(back is not None, "the end of the computer's turn did not reach the reader")
    pump(0.5)
    told = [notice(e) for e in events[since + 1:] if notice(e)]
    shots = [COMPUTER_SHOT.match(text) for text in told if COMPUTER_SHOT.match(text)]
    check(shots and told == [s.group(0) for s in shots] + ["ХОДИТ игрок Игрок"],
          "the computer's turn was told as %r" % told)
    check(shots[-1].group(3) == "мимо", "the computer's turn ended with %r" % shots[-1].group(0))
    for shot in shots:
        shot_column = LETTERS.index(shot.group(1)) + 1
        name = cell_name(app, "Поле игрока 1", "МОЙ ФЛОТ", shot_column, int(shot.group(2)))
        state = name.split(" ")[1]
        expected = {"мимо": ("мимо",), "попадание": ("попадание", "потоплен"), "потоплен": ("потоплен",)}
        check(state in expected[shot.group(3)], "%r told, the own grid says %r" % (shot.group(0), name))
    focused = [e for e in events if focus_event(e)][-1]
    check(focused["role"] == "table cell", "the focus left the grid during the computer's turn")

    # The summary, the repeat of the last message and where the cursor is.
    check(press_for_notice(["F3"], lambda t: t.startswith("Ваши на плаву, ")), "F3 did not sum up the fleets")
    check(press_for_notice(["F2"], lambda t: t == "ХОДИТ игрок Игрок"), "F2 did not repeat the last message")
    check(press_for_notice(["F1"], lambda t: t.startswith("ФЛОТ ПРОТИВНИКА, столбец ") and t.endswith("Ваш ход")),
          "F1 did not tell the cursor's cell and the turn")
    heard = len(heard_to_the_end())
    row = press_for_notice(["F4"], lambda t: re.match(r"^Строка \d+\. ", t))
    check(row, "F4 did not read the cursor's row")
    wait_for_speech(notice(row), 1)
    hear_out(notice(row), since=heard)
    pump(1.1)  # F1 was pressed a moment ago: the two presses below are a pair of their own
    told = press_for_notice(["F1", "F1"], lambda t: t == KEYS_LINE)
    check(told, "F1 twice did not tell the keys")
    hear_keys_line(told, 2)

    # A reader's press on the computer's hidden tab leaves the player's page where it is.
    tabs = pyatspi.findAllDescendants(app, lambda obj: obj.getRole() == pyatspi.ROLE_PAGE_TAB)
    check(len(tabs) >= 2, "the tabs are not on the accessibility bus: %r" % [(t.getRoleName(), t.name) for t in tabs])
    hidden_tab = tabs[1]
    action = hidden_tab.queryAction()
    for index in range(action.nActions):
        action.doAction(index)
    pump(0.5)
    showing = {area: pyatspi.findDescendant(app, lambda obj: obj.name == area).getState().contains(
        pyatspi.STATE_SHOWING) for area in ("Поле игрока 1", "Поле игрока 2")}
    check(showing == {"Поле игрока 1": True, "Поле игрока 2": False},
          "a reader's press brought up the computer's page: %r" % showing)

    # Back on the grid (the press left the focus on the tab), every ship of the computer sunk from its note: the
    # game-over dialog, and after it F2 gives the result.
    focus_main_window()
    for _ in range(12):
        event = press_for_focus(["Tab"])
        if event is not None and event["role"] == "table cell":
            break
    else:
        fail("Tab never came back to the grid")
    check(FLEET_NOTE, "no note of the computer's fleet")
    fleet = [tuple(map(int, line.split())) for line in open(FLEET_NOTE, encoding="ascii") if line.strip()]
    check(len(fleet) == 20, "the note holds %d cells of the computer's fleet" % len(fleet))
    grid_of(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА").clearCache()
    left = [cell for cell in fleet
            if cell_name(app, "Поле игрока 1", "ФЛОТ ПРОТИВНИКА", *cell).endswith(" вода")]
    for target in left[:-1]:
        fire(app, 1, target, {"ПОПАЛ! СНОВА ВАШ ХОД!", "УБИЛ!!! СНОВА ВАШ ХОД!"})
    since = len(events)
    press_for_focus(jump_keys(*left[-1]))
    key("space")
    back_from_dialog("Конец игры", since)
    check(press_for_notice(["F2"], lambda t: t == "ВЫ ПОБЕДИЛИ!"), "F2 after the win did not give the result")

    told = [notice(e) for e in events if notice(e)]
    check(told.count(KEYS_LINE) == 2, "the keys were told %d times, not once and once asked for"
          % told.count(KEYS_LINE))
    print("AT-SPI: %d events; computer's shots told: %s" % (len(events), ", ".join(s.group(0) for s in shots)))
    # Orca speaks the last notices a little after they were shown; the game stays until it has.
    wait_for_speech("ВЫ ПОБЕДИЛИ!", 2)
    key("ctrl+q")


# The keys that bear the column letters А..К, by their places (the Latin layout's keys on those places).
COLUMN_KEYS = ["f", "comma", "d", "u", "l", "t", "semicolon", "p", "b", "r"]


def jump_keys(column, row):
    return [COLUMN_KEYS[column - 1]] + list(str(row))


def cells_with(app, area_name, title, state):
    grid = grid_of(app, area_name, title)
    grid.clearCache()  # cells away from the cursor change their names unannounced (a fleet placed at once)
    return [(index % 10 + 1, index // 10 + 1) for index, name in enumerate(cell_names(grid))
            if name.endswith(" " + state)]


def fire(app, player, target, outcomes, hand_over=None, landing=None):
    """Jumps to the cell by its letter and number and fires; the outcome must be told as one of the texts given, and
    then the hand-over, if given, with the focus on a cell of the next player's grid, named `landing`, which the
    next player hears out before the next key."""
    column, row = target
    name = "%s%d вода" % (LETTERS[column - 1], row)
    event = press_for_focus(jump_keys(column, row))
    check(event is not None and event["name"] == name, "player %d's jump to %s reached %r" % (player, name, event))
    since = len(events)
    heard = len(heard_to_the_end())
    key("space")
    check(wait_for(lambda e: notice(e) in outcomes, 5, since),
          "player %d's shot at %s was not told as one of %r" % (player, name, sorted(outcomes)))
    shot = cell_name(app, "Поле игрока %d" % player, "ФЛОТ ПРОТИВНИКА", column, row)
    check(shot.split(" ")[1] in ("мимо", "попадание", "потоплен"), "the cell shot at is named %r" % shot)
    if hand_over:
        told = wait_for(lambda e: notice(e) == hand_over, 5, since)
        check(told, "the hand-over %r was not told" % hand_over)
        cell = wait_for(lambda e: focus_event(e) and e["role"] == "table cell", 5, events.index(told))
        check(cell is not None and cell["name"] == landing,
              "after %r the focus is on %r, not on %r" % (hand_over, cell and cell["name"], landing))
        wait_for_speech_after(hand_over, landing)
        hear_out(landing, since=heard)


def hot_seat():
    """Two players at one screen by keys alone: both fleets by «Авторасстановка» and «Готово», a miss each (each
    hand-over told, the focus on the next player's grid), then player 1 sinks player 2's fleet shot by shot to the
    game over."""
    app = game()
    pump(1)
    new_game("Игрок 1 - Игрок 2", "Down")  # the second choice: two players, "Я" and "Ты"
    check(wait_for(lambda e: notice(e) == "Расставляет корабли игрок Я", 3, 0), "the first placer was not told")
    told = wait_for(lambda e: notice(e) == KEYS_LINE, 8, 0)
    check(told, "the keys that play were not told after a pause")
    hear_keys_line(told, 1)
    # Each fleet is shown to its owner until «Готово» only, so the players (who share the screen) note them then.
    fleets = {}
    for player, told in ((1, "Расставляет корабли игрок Ты"), (2, "НАЧИНАЕТ ИГРУ игрок Я")):
        button_back("Готово")
        event = press_for_focus(["shift+Tab"])
        check(event is not None and event["name"] == "Авторасстановка", "Shift+Tab did not reach Авторасстановка")
        check(press_for_notice(["space"], lambda t: t == "Флот расставлен"), "player %d's fleet was not told" % player)
        fleets[player] = cells_with(app, "Поле игрока %d" % player, "МОЙ ФЛОТ", "корабль")
        check(len(fleets[player]) == 20, "player %d's fleet holds %d cells" % (player, len(fleets[player])))
        event = press_for_focus(["Tab"])
        check(event is not None and event["name"] == "Готово", "Tab did not reach Готово")
        since = len(events)
        key("space")
        check(wait_for(lambda e: notice(e) == told, 5, since), "player %d's «Готово» was not followed by %r"
              % (player, told))
        cell = wait_for(lambda e: focus_event(e) and e["role"] == "table cell", 5, since)
        check(cell is not None and cell["name"] == "А1 вода", "after «Готово» the focus is not on А1: %r" % cell)

    water = {player: [(c, r) for r in range(1, 11) for c in range(1, 11) if (c, r) not in fleets[player]]
             for player in (1, 2)}
    # Both miss at one cell: player 2's cursor waits on А1, and player 1's then stands on a cell of the same name
    # and place as player 2's.
    common = next(cell for cell in water[2] if cell in water[1] and cell != (1, 1))
    fire(app, 1, common, {"МИМО"}, "ХОДИТ игрок Ты", "А1 вода")
    fire(app, 2, common, {"МИМО"}, "ХОДИТ игрок Я", "%s%d мимо" % (LETTERS[common[0] - 1], common[1]))
    for target in fleets[2][:-1]:
        fire(app, 1, target, {"ПОПАЛ! СНОВА ВАШ ХОД!", "УБИЛ!!! СНОВА ВАШ ХОД!"})
    since = len(events)
    press_for_focus(jump_keys(*fleets[2][-1]))
    key("space")
    back_from_dialog("Конец игры", since)
    check(press_for_notice(["F2"], lambda t: t == "Победил игрок Я"), "F2 after the match did not give the result")
    told = [notice(e) for e in events if notice(e)]
    print("AT-SPI, hot seat: %d notices: %s" % (len(told), " | ".join(told)))
    wait_for_speech("Победил игрок Я", 2)
    key("ctrl+q")


if len(sys.argv) > 2 and sys.argv[2] == "hot-seat":
    hot_seat()
else:
    main()
