#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Reads what Orca spoke (the SPEECH OUTPUT lines of its debug log) while atspi_play.py played by keys — a whole
# match against the computer to the win, then from the byte offset given a whole hot-seat match — checks it as a
# blind player needs it, and prints the characters spoken per move and the turns as spoken.
# Usage: orca_speech.py ORCA-DEBUG-LOG [HOT-SEAT-OFFSET]
import re
import statistics
import sys

CELL = re.compile(r"^[А-К]\d+ (вода|корабль|попадание|потоплен|мимо|отмечено)\.?$")
SHOT = re.compile(r"^[А-К]\d+ (мимо|попадание|потоплен)\.?$")
RESTATING = ("ПОПАЛИ в ваш корабль", "УБИЛИ ваш корабль", "Компьютер промазал")
HIT = "ПОПАЛ! СНОВА ВАШ ХОД!"
SUNK = "УБИЛ!!! СНОВА ВАШ ХОД!"
KEYS_LINE = "Стрелки, буква с номером, пробел ставит или стреляет, F1 где вы, F2 сообщение, F3 флоты, F4 строка."
# Orca's name for an unnamed layered pane, once spoken on the way back from each dialog.
NAMELESS_PANE = "панель с уровнями"

with open(sys.argv[1], "rb") as file:
    data = file.read()
split = int(sys.argv[2]) if len(sys.argv) > 2 else 0
vs_log = data[:split or len(data)].decode("utf-8", "replace")
hot_log = data[split:].decode("utf-8", "replace") if split else ""
failures = []


def utterances(log):
    return re.findall(r"SPEECH OUTPUT: '([^']*)'", log)


def check(condition, message):
    if not condition:
        failures.append(message)


def said(spoken, text):
    return [index for index, line in enumerate(spoken) if line.rstrip(". ") == text.rstrip(". ")]


def check_common(spoken):
    """What holds all along: one cell per move, no label restating a shot, no quotes (read out as words), the keys
    that play told once, no nameless pane."""
    for line in spoken:
        check("заголов" not in line and len(re.findall(r"\b[А-К]\d+ (?:вода|корабль|попадание|потоплен|мимо|отмечено)\b", line)) <= 1,
              "a move was spoken with more than its cell: %r" % line)
        check(not any(text in line for text in RESTATING), "the label restating a shot was spoken: %r" % line)
        check('"' not in line, "quotes were spoken, which the synthesiser reads out as words: %r" % line)
        check(NAMELESS_PANE not in line, "a nameless pane was spoken: %r" % line)
    check(len(said(spoken, KEYS_LINE)) == 1, "the keys that play were spoken %d times" % len(said(spoken, KEYS_LINE)))


def check_result(spoken, result, where):
    """The result spoken once with the game-over dialog, and once more by F2 after it."""
    over = [index for index, line in enumerate(spoken) if result in line]
    check(len(over) == 2 and spoken[over[0]].startswith("Конец игры") and spoken[over[1]].rstrip(". ") == result,
          "%s: the result was spoken as %r" % (where, [spoken[index] for index in over]))


spoken = utterances(vs_log)
check_common(spoken)
cells = [line for line in spoken if CELL.match(line)]
check(len(cells) >= 5, "Orca spoke %d cells" % len(cells))
check(max(map(len, cells), default=99) <= 25, "a cell was spoken in more than 25 characters")
for text in ("Б3 корабль", "Флот расставлен", "Расставлено клеток 20 из 20", "ВАШ ХОД", "МИМО"):
    check(said(spoken, text), "Orca did not speak %r" % text)
check(len(said(spoken, "ОШИБКА, нет ни одного корабля")) == 2,
      "a refused fleet's reason was not spoken at each «Готово»")
handback = said(spoken, "ХОДИТ игрок Игрок")
check(len(handback) == 2, "the hand-back was spoken %d times, not once and once repeated by F2" % len(handback))
# The computer's turn, from the player's miss to the hand-back: nothing but one notice per shot, each once.
turn_start = said(spoken, "МИМО")
shots = []
if turn_start and handback:
    turn = spoken[turn_start[-1] + 1:handback[0]]
    shots = [line for line in turn if SHOT.match(line)]
    check(shots and shots == turn, "the computer's turn was spoken as %r" % turn)
    check(len(set(shots)) == len(shots), "a shot of the computer was spoken twice: %r" % shots)
    check(shots and shots[-1].rstrip(".").endswith(" мимо"), "the turn did not end with a miss: %r" % shots)
check(any(line.startswith("Ваши на плаву, ") for line in spoken), "the summary of the fleets was not spoken")
check(any(line.startswith("ФЛОТ ПРОТИВНИКА, столбец ") for line in spoken), "F1 was not spoken")
check(any(line.startswith("Игра не начата.") for line in spoken), "F1 before any game was not spoken")
check_result(spoken, "ВЫ ПОБЕДИЛИ!", "against the computer")
# Orca speaks with the voice of the player's language, as on a Russian desktop (the session gives it the locale).
# (Orca's log now and then pairs a query's answer with the wrong value: only language codes count.)
languages = set(re.findall(r"^\s*SD rate .* language ([a-z]{2,3}(?:-[a-z]+)?)\s*$", vs_log + hot_log, re.M))
check(languages and all(language.split("-")[0] == "ru" for language in languages),
      "Orca spoke with the voices of %r, not the Russian one" % sorted(languages))
print("Orca spoke %d utterances; a cell per move: %d to %d characters (median %d); the computer's shots: %s"
      % (len(spoken), min(map(len, cells), default=0), max(map(len, cells), default=0),
         statistics.median(map(len, cells)) if cells else 0, ", ".join(shots)))

if split:
    # The hot-seat match: player 1 ("Я") and player 2 ("Ты") place by «Авторасстановка», each misses once, then
    # player 1 sinks the 10 ships of 20 cells, the last shot winning: 10 hits and 9 sinkings told, then the game over.
    hot = utterances(hot_log)
    check_common(hot)
    for text, times in (("Расставляет корабли игрок Я", 1), ("Расставляет корабли игрок Ты", 1),
                        ("НАЧИНАЕТ ИГРУ игрок Я", 1), ("Флот расставлен", 2),
                        ("МИМО", 2), ("ХОДИТ игрок Ты", 1), ("ХОДИТ игрок Я", 1), (HIT, 10), (SUNK, 9)):
        check(len(said(hot, text)) == times, "hot seat: %r was spoken %d times, not %d"
              % (text, len(said(hot, text)), times))
    order = [line.rstrip(".") for line in hot if line.rstrip(".") in ("МИМО", "ХОДИТ игрок Ты", "ХОДИТ игрок Я")]
    check(order == ["МИМО", "ХОДИТ игрок Ты", "МИМО", "ХОДИТ игрок Я"], "hot seat: the hand-overs came as %r" % order)
    check_result(hot, "Победил игрок Я", "hot seat")
    print("Orca, hot seat: %d utterances, %d hits and %d sinkings told, the hand-overs %s"
          % (len(hot), len(said(hot, HIT)), len(said(hot, SUNK)), " / ".join(order)))

if failures:
    print("Orca said:\n  " + "\n  ".join((spoken + hot if split else spoken)[-60:]), file=sys.stderr)
    print("\n".join("FAIL: " + failure for failure in failures), file=sys.stderr)
    sys.exit(1)
