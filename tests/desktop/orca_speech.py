#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Reads what Orca spoke (the SPEECH OUTPUT lines of its debug log) while atspi_play.py played by keys — a whole
# match against the computer to the win, then from the byte offset given a whole hot-seat match — checks it as a
# blind player needs it, and prints the characters spoken per move and the turns as spoken. With the speech
# server's log (at the level that shows each text as the synthesiser got it), it checks what was heard as well:
# the keys line to its end, and no sign read out as a word in what the game words.
# Usage: orca_speech.py ORCA-DEBUG-LOG [HOT-SEAT-OFFSET [SPEECH-DISPATCHER-LOG]]
import datetime
import re
import statistics
import sys

CELL = re.compile(r"^[А-К]\d+ (вода|корабль|попадание|потоплен|мимо|отмечено)\.?$")
SHOT = re.compile(r"^[А-К]\d+ (мимо|попадание|потоплен)\.?$")
RESTATING = ("ПОПАЛИ в ваш корабль", "УБИЛИ ваш корабль", "Компьютер промазал")
HIT = "ПОПАЛ! СНОВА ВАШ ХОД!"
SUNK = "УБИЛ!!! СНОВА ВАШ ХОД!"
KEYS_LINE = "Стрелки, буква с номером, пробел ставит или стреляет, F1 где вы, F2 сообщение, F3 флоты, F4 строка."
FIRST_SPACE = "А1 вода. Ещё раз стреляет"
# What speech-dispatcher's Russian table says for the signs that Orca's default punctuation level has it read out,
# and the texts not the game's own words that bear such a sign: Orca's role names, the new-game dialog's choices as
# the screen shows them.
SIGN_WORDS = ("двоеточие", "точка с запятой", "дефис", "левая круглая", "правая круглая", "кавычка", "тире")
NOT_THE_GAMES = ("кнопка-флажок", "радио-кнопка", "Игрок - Компьютер", "Игрок 1 - Игрок 2")
# A grid named as the focus comes into it: before each landing after a hand-over, once.
GRID_CONTEXT = ("МОЙ ФЛОТ панель", "ФЛОТ ПРОТИВНИКА панель")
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


def timed_utterances(log):
    """(seconds of the day, text) of each utterance."""
    return [(int(h) * 3600 + int(m) * 60 + float(s), text)
            for h, m, s, text in re.findall(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '([^']*)'", log, re.M)]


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
    for context in GRID_CONTEXT:
        check(not any(context in line for line in spoken), "a grid was named as the focus came in: %r" % context)


def check_keys_line(spoken, times):
    check(len(said(spoken, KEYS_LINE)) == times, "the keys that play were spoken %d times, not %d"
          % (len(said(spoken, KEYS_LINE)), times))


def check_result(spoken, result, where):
    """The result spoken once with the game-over dialog, and once more by F2 after it."""
    over = [index for index, line in enumerate(spoken) if result in line]
    check(len(over) == 2 and spoken[over[0]].startswith("Конец игры") and spoken[over[1]].rstrip(". ") == result,
          "%s: the result was spoken as %r" % (where, [spoken[index] for index in over]))


spoken = utterances(vs_log)
check_common(spoken)
check_keys_line(spoken, 2)  # once by itself, once asked for by F1 twice
check(said(spoken, FIRST_SPACE), "the battle's first Space was not told as %r" % FIRST_SPACE)
row = [line for line in spoken if re.match(r"^Строка \d+\. ", line)]
check(row, "no row was read by F4")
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
print("Orca spoke %d utterances; a cell per move: %d to %d characters (median %d); the computer's shots: %s; F4: %s"
      % (len(spoken), min(map(len, cells), default=0), max(map(len, cells), default=0),
         statistics.median(map(len, cells)) if cells else 0, ", ".join(shots), " | ".join(row)))

if split:
    # The hot-seat match: player 1 ("Я") and player 2 ("Ты") place by «Авторасстановка», each misses once, then
    # player 1 sinks the 10 ships of 20 cells, the last shot winning: 10 hits and 9 sinkings told, then the game over.
    hot = utterances(hot_log)
    check_common(hot)
    check_keys_line(hot, 1)
    for text, times in (("Расставляет корабли игрок Я", 1), ("Расставляет корабли игрок Ты", 1),
                        ("НАЧИНАЕТ ИГРУ игрок Я", 1), ("Флот расставлен", 2),
                        ("МИМО", 2), ("ХОДИТ игрок Ты", 1), ("ХОДИТ игрок Я", 1), (HIT, 10), (SUNK, 9)):
        check(len(said(hot, text)) == times, "hot seat: %r was spoken %d times, not %d"
              % (text, len(said(hot, text)), times))
    order = [line.rstrip(".") for line in hot if line.rstrip(".") in ("МИМО", "ХОДИТ игрок Ты", "ХОДИТ игрок Я")]
    check(order == ["МИМО", "ХОДИТ игрок Ты", "МИМО", "ХОДИТ игрок Я"], "hot seat: the hand-overs came as %r" % order)
    check_result(hot, "Победил игрок Я", "hot seat")
    # Each hand-over lands on the next player's cell: from «МИМО» to the cell at most 35 characters, the cell
    # spoken within 3 s of «МИМО», also when it has the name of the cell the other player left.
    timed = timed_utterances(hot_log)
    landings = []
    for index, (at, line) in enumerate(timed):
        if line.rstrip(". ") != "МИМО":
            continue
        after = timed[index:index + 4]
        cell = next((k for k, (_, text) in enumerate(after) if CELL.match(text)), None)
        check(cell is not None and after[1][1].startswith("ХОДИТ игрок"),
              "hot seat: the hand-over was spoken as %r" % [text for _, text in after])
        if cell is None:
            continue
        heard = [text for _, text in after[:cell + 1]]
        landings.append("%s (%d characters, %.1f s)" % (" ".join(heard), sum(map(len, heard)), after[cell][0] - at))
        check(sum(map(len, heard)) <= 35, "hot seat: from «МИМО» to the cell %r" % heard)
        check(after[cell][0] - at <= 3.0, "hot seat: the cell was spoken %.1f s after «МИМО»" % (after[cell][0] - at))
    check(len(landings) == 2, "hot seat: %d hand-overs landed on a cell" % len(landings))
    print("Orca, hot seat: %d utterances, %d hits and %d sinkings told, the hand-overs %s; the landings %s"
          % (len(hot), len(said(hot, HIT)), len(said(hot, SUNK)), " / ".join(order), " / ".join(landings)))

if len(sys.argv) > 3:
    # What the synthesiser got: each text as it began to say it, and the index marks as the sound reached them (the
    # last one before a text's last word). A telling of the keys line is heard to its end when its last word's mark
    # came before the next text; each telling that reached the synthesiser is to be, one by itself in each match
    # and the one asked for by F1 twice. A hand-over is heard from «МИМО» to the cell within 3 s.
    texts = []  # [time, as given, as said, heard to the last word]
    with open(sys.argv[3], encoding="utf-8", errors="replace") as log:
        for line in log:
            found = re.match(r"^\[\w+ (\w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd:\s+(.*)$", line.rstrip("\n"))
            if not found:
                continue
            stamp, micro, text = found.groups()
            at = datetime.datetime.strptime(" ".join(stamp.split()), "%b %d %H:%M:%S %Y").timestamp() + int(micro) / 1e6
            translated = re.match(r"^'symbols\.dic' translated '(.*)' to '(.*)'$", text)
            mark = re.match(r"^speak_queue reporting index mark \|([^|]*)\|", text)
            if translated:
                texts.append([at, *translated.groups(), False])
            elif mark and texts:
                given = texts[-1][1].rstrip()
                texts[-1][3] |= mark.group(1) == "%d:%d" % (given.rfind(" ") + 1, len(given))
    tellings = [entry for entry in texts if entry[1].rstrip(". ") == KEYS_LINE.rstrip(". ")]
    heard = [entry for entry in tellings if entry[3]]
    check(len(heard) == len(tellings) and len(heard) >= 3,
          "the keys line reached the synthesiser %d times and was heard to its end %d times, not each time and once "
          "by itself in each match and once asked for" % (len(tellings), len(heard)))
    for at, given, said, _ in texts:
        if any(part in given for part in NOT_THE_GAMES):
            continue
        words = [word for word in SIGN_WORDS if said.count(word) > given.count(word)]
        check(not words, "%r was heard as %r" % (given, said))
    # The battle's first Space, heard out after the echo of the key.
    first = next((index for index, entry in enumerate(texts) if entry[1].rstrip(". ") == FIRST_SPACE), None)
    check(first is not None and texts[first][3], "the battle's first Space was not heard to its end")
    if first is not None:
        key = next((entry for entry in reversed(texts[:first]) if entry[1].strip() == "пробел"), texts[first])
        first_space = "%d characters, begun %.1f s after «пробел»" % (len(FIRST_SPACE), texts[first][0] - key[0])
    rows = [entry for entry in texts if re.match(r"^Строка \d+\. ", entry[1])]
    check(rows and all(entry[3] for entry in rows), "the row F4 read was not heard to its end")
    handovers = []
    for index, (at, given, _, _) in enumerate(texts):
        if given.rstrip(". ") != "МИМО" or index + 1 == len(texts) or not texts[index + 1][1].startswith("ХОДИТ игрок"):
            continue
        cell = next((entry for entry in texts[index + 2:index + 4] if CELL.match(entry[1])), None)
        check(cell, "a hand-over was heard as %r" % [entry[1] for entry in texts[index:index + 4]])
        if cell:
            handovers.append(cell[0] - at)
            check(cell[0] - at <= 3.0, "after a hand-over the cell %r was heard %.1f s after «МИМО»"
                  % (cell[1], cell[0] - at))
    check(len(handovers) == 2, "%d hand-overs were heard, not 2" % len(handovers))
    print("speech-dispatcher: %d texts, the keys line heard to its end %d of %d times; the first Space %s; the cell "
          "heard %s after «МИМО»" % (len(texts), len(heard), len(tellings), first_space if first is not None else "-",
                                     " / ".join("%.1f s" % seconds for seconds in handovers)))

if failures:
    print("Orca said:\n  " + "\n  ".join((spoken + hot if split else spoken)[-60:]), file=sys.stderr)
    print("\n".join("FAIL: " + failure for failure in failures), file=sys.stderr)
    sys.exit(1)
