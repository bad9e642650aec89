#!/usr/bin/python3
# Reads what Orca spoke (the SPEECH OUTPUT lines of its debug log) while atspi_play.py played the start of a match
# by keys, checks it as a blind player needs it, and prints the characters spoken per move and per notice.
import re
import statistics
import sys

CELL = re.compile(r"^[А-К]\d+: (вода|корабль|попадание|потоплен|мимо|отмечено)\.?$")
SHOT = re.compile(r"^[А-К]\d+ (мимо|попадание|потоплен)\.?$")
RESTATING = ("ПОПАЛИ в ваш корабль", "УБИЛИ ваш корабль", "Компьютер промазал")

log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
spoken = re.findall(r"SPEECH OUTPUT: '([^']*)'", log)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def said(text):
    return [index for index, line in enumerate(spoken) if line.rstrip(". ") == text.rstrip(". ")]


cells = [line for line in spoken if CELL.match(line)]
check(len(cells) >= 5, "Orca spoke %d cells" % len(cells))
for line in spoken:
    check("заголов" not in line and len(re.findall(r"[А-К]\d+:", line)) <= 1,
          "a move was spoken with more than its cell: %r" % line)
    check(not any(text in line for text in RESTATING), "the label restating a shot was spoken: %r" % line)
check(max(map(len, cells), default=99) <= 25, "a cell was spoken in more than 25 characters")
for text in ("Б3: корабль", "Флот расставлен", "Расставлено клеток: 20 из 20", "ВАШ ХОД", "МИМО"):
    check(said(text), "Orca did not speak %r" % text)
check(len(said("ОШИБКА: нет ни одного корабля")) == 2, "a refused fleet's reason was not spoken at each «Готово»")
check(not any('"' in line for line in spoken), "quotes were spoken, which the synthesiser reads out as words")
handback = said("ХОДИТ игрок Игрок")
check(len(handback) == 2, "the hand-back was spoken %d times, not once and once repeated by F2" % len(handback))
# The computer's turn, from the player's miss to the hand-back: nothing but one notice per shot, each once.
turn_start = said("МИМО")
shots = []
if turn_start and handback:
    turn = spoken[turn_start[-1] + 1:handback[0]]
    shots = [line for line in turn if SHOT.match(line)]
    check(shots and shots == turn, "the computer's turn was spoken as %r" % turn)
    check(len(set(shots)) == len(shots), "a shot of the computer was spoken twice: %r" % shots)
    check(shots and shots[-1].rstrip(".").endswith(" мимо"), "the turn did not end with a miss: %r" % shots)
# Orca speaks with the voice of the player's language, as on a Russian desktop (the session gives it the locale).
languages = set(re.findall(r"^\s*SD rate .* language (\S+)\s*$", log, re.M))
check(languages and all(language.split("-")[0] == "ru" for language in languages), "Orca spoke with the voices of %r, not the Russian one" % sorted(languages))
check(any(line.startswith("Ваши на плаву: ") for line in spoken), "the summary of the fleets was not spoken")
check(any(line.startswith("ФЛОТ ПРОТИВНИКА, столбец ") for line in spoken), "F1 was not spoken")

print("Orca spoke %d utterances; a cell per move: %d to %d characters (median %d); the computer's shots: %s"
      % (len(spoken), min(map(len, cells), default=0), max(map(len, cells), default=0),
         statistics.median(map(len, cells)) if cells else 0, ", ".join(shots)))
if failures:
    print("Orca said:\n  " + "\n  ".join(spoken[-60:]), file=sys.stderr)
    print("\n".join("FAIL: " + failure for failure in failures), file=sys.stderr)
    sys.exit(1)
