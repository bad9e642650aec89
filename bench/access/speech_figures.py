#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Sets the keys of a scripted match (play_match.py) beside what Orca spoke (the SPEECH OUTPUT lines of its debug
# log, with their times) and what the sink played (sink_levels.py), and prints per shot and in short:
#  - a shot of the player: its keys (cursor moves and the fire key) and every character spoken from its first key
#    until the next shot, or, after a miss, until the computer's turn begins (see turn_start), so the miss's own
#    message is the shot's; an utterance counts at the time its event reached Orca (see load_speech);
#  - a move: the characters spoken from its key to the next key;
#  - a turn of the computer: its notices and characters, the game's own time (the fire key of the missed shot to
#    the game's last event of the turn) and the time until its last notice was heard (the same key to the last
#    sound at the sink before the player went on);
#  - in a match of two players (play_match.py's "hot-seat"), a hand-over: what was spoken from the missed shot's
#    fire key (its echo aside) to the next player's first key, the game's own time (the fire key to the last event
#    of the hand-over) and the time until it was heard (the same key to the last sound at the sink);
#  - the keys after which Orca said nothing but the key's own echo;
#  - with speech-dispatcher's log at the level that shows the texts, the signs it read out as words.
# Usage: speech_figures.py PLAY-LOG ORCA-DEBUG-LOG AUDIO-LOG [SPEECH-DISPATCHER-LOG]
import datetime
import json
import re
import statistics
import sys

STAMPED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (.*)$")
SPEECH = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{")
KEY_TIME = re.compile(r"^\s+time=(\d+\.\d+)$")
TURN_GAP = 0.4
MOVE_KINDS = {"Left": "Left/Right", "Right": "Left/Right", "Home": "Home/End", "End": "Home/End",
              "Up": "Up/Down", "Down": "Up/Down", "Prior": "Page Up/Down", "Next": "Page Up/Down"}


def load_play(path):
    with open(path, encoding="utf-8") as log:
        return [json.loads(line) for line in log if line.strip()]


def load_speech(path, day):
    """(time, text) of every utterance. The time is when the event Orca was presenting reached it (a key when Orca
    took it), not when Orca got round to speaking: on a busy machine Orca lags, and an utterance would otherwise
    fall beside the next key. The log's clock times are put on the play log's day."""
    spoken, queued = [], []
    current, from_key = None, False
    key_time = None
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            stamped = STAMPED.match(line)
            if stamped is None:
                found = KEY_TIME.match(line)
                if found:
                    key_time = float(found.group(1))
                elif line.startswith("vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT") and key_time is not None:
                    current, from_key = key_time, True
                continue
            hours, minutes, seconds, rest = stamped.groups()
            at = (day + datetime.timedelta(hours=int(hours), minutes=int(minutes), seconds=float(seconds))).timestamp()
            if rest.startswith("EVENT MANAGER: Queueing "):
                queued.append((rest[len("EVENT MANAGER: Queueing "):], at))
            elif rest.startswith("EVENT MANAGER: Dequeued "):
                event = rest[len("EVENT MANAGER: Dequeued "):]
                kind = event.split(" ", 1)[0]
                # The same event as queued, or else (its object's name may have changed since) the oldest of its type.
                match = next((i for i, (e, _) in enumerate(queued) if e == event), None)
                if match is None:
                    match = next((i for i, (e, _) in enumerate(queued) if e.split(" ", 1)[0] == kind), None)
                current = queued.pop(match)[1] if match is not None else at
                from_key = False
            else:
                found = SPEECH.match(rest)
                if found:
                    spoken.append((current if current is not None else at, found.group(1), from_key))
    return sorted(spoken, key=lambda entry: entry[0])


def spoken_between(spoken, start, end):
    return [text for at, text, _ in spoken if start <= at < end]


def turn_start(spoken, fire, end):
    """Where the computer's turn begins after a miss: the game tells the miss at once and then waits 0.7 s
    before the computer's first shot, so the turn's first utterance is the first after such a gap (what Orca says
    for the key itself, its echo, does not count)."""
    stamps = sorted(at for at, _, from_key in spoken if fire <= at < end and not from_key)
    for before, after in zip(stamps, stamps[1:]):
        if after - before >= TURN_GAP:
            return after
    return end


# What speech-dispatcher's Russian table says for the signs that Orca's default punctuation level has it read out.
SIGN_WORDS = ("двоеточие", "точка с запятой", "дефис", "левая круглая", "правая круглая", "кавычка", "тире")


def sign_words(path):
    """The sign words that speech-dispatcher's table put into the texts it was given ("'symbols.dic' translated
    'TEXT' to 'SPOKEN'" lines), by word, and the texts as spoken. A key's name that Orca echoes ("точка с запятой")
    is the text itself and does not count."""
    counts, texts = {}, []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = re.search(r"'symbols\.dic' translated '(.*)' to '(.*)'$", line.rstrip("\n"))
            if not found:
                continue
            given, spoken = found.groups()
            words = {word: spoken.count(word) - given.count(word) for word in SIGN_WORDS}
            words = {word: count for word, count in words.items() if count > 0}
            for word, count in words.items():
                counts[word] = counts.get(word, 0) + count
            if words:
                texts.append(spoken)
    return counts, texts


def chars(texts):
    return sum(len(text) for text in texts)


def describe(values, unit=""):
    if not values:
        return "none"
    return "median %s%s, mean %s%s, max %s%s (n=%d)" % (fmt(statistics.median(values)), unit,
                                                       fmt(statistics.mean(values)), unit, fmt(max(values)), unit,
                                                       len(values))


def fmt(value):
    return ("%.1f" % value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def sound_seconds(path, start, end):
    """Seconds of sound at the sink between two times (10 ms blocks above silence)."""
    with open(path) as log:
        return sum(0.01 for line in log if start <= float(line.split("\t")[0]) < end)


def main():
    play = load_play(sys.argv[1])
    first = datetime.datetime.fromtimestamp(play[0]["at"])
    day = first.replace(hour=0, minute=0, second=0, microsecond=0)
    spoken = load_speech(sys.argv[2], day)
    battle = next(entry["at"] for entry in play if entry["kind"] == "battle")
    finish = next((entry["at"] for entry in play if entry["kind"] == "end"), play[-1]["at"])
    keys = [entry for entry in play if entry["kind"] == "key" and "shot" in entry]
    outcomes = {entry["shot"]: entry for entry in play if entry["kind"] == "outcome"}
    turns = {entry["shot"]: entry for entry in play if entry["kind"] == "turn"}
    handovers = {entry["shot"]: entry for entry in play if entry["kind"] == "handover"}

    shots = sorted({entry["shot"] for entry in keys if entry.get("fire")})
    starts = {shot: min(e["at"] for e in keys if e["shot"] == shot) for shot in shots}
    key_times = [e["at"] for e in keys] + [finish]

    shot_keys, shot_chars, moves, turn_rows, handover_rows, silent = [], [], {}, [], [], []
    heard_chars, heard_sound = 0, 0.0
    print("shot  outcome  keys (characters spoken after each)  | shot's characters | computer's turn or hand-over")
    for index, shot in enumerate(shots):
        own = [e for e in keys if e["shot"] == shot]
        fire = next(e["at"] for e in own if e.get("fire"))
        end = starts[shots[index + 1]] if index + 1 < len(shots) else finish
        turn = turns.get(shot)
        shot_end = turn_start(spoken, fire, end) if turn else end
        described = []
        for e in own:
            after = min(t for t in key_times if t > e["at"])
            said = chars(spoken_between(spoken, e["at"], min(after, shot_end)))
            if not [text for at, text, from_key in spoken if e["at"] <= at < min(after, shot_end) and not from_key]:
                silent.append("%s (shot %d)" % (e["key"], shot))
            described.append("%s %d" % (e["key"], said))
            if not e.get("fire"):
                moves.setdefault(MOVE_KINDS.get(e["key"], e["key"]), []).append(said)
        total = chars(spoken_between(spoken, own[0]["at"], shot_end))
        shot_keys.append(len(own))
        shot_chars.append(total)
        line = "%4d  %-7s  %-40s | %4d" % (shot, outcomes.get(shot, {}).get("outcome", "?"), ", ".join(described),
                                           total)
        if turn:
            notices = spoken_between(spoken, shot_end, end)
            game = turn["last_event"] - fire
            heard = max(turn["heard_until"] - fire, 0.0) if turn["heard_until"] else None
            turn_rows.append((len(notices), chars(notices), game, heard))
            if heard is not None:
                heard_chars += chars(spoken_between(spoken, fire, end))
                heard_sound += sound_seconds(sys.argv[3], fire, turn["heard_until"] + 0.01)
            line += " | %d utterances, %d characters, game %.1f s, " % turn_rows[-1][:3]
            line += "heard after %.1f s" % heard if heard is not None else "not heard out"
        handover = handovers.get(shot)
        if handover:
            told = [text for at, text, from_key in spoken if fire <= at < end and not from_key]
            game = handover["last_event"] - fire
            heard = max(handover["heard_until"] - fire, 0.0) if handover["heard_until"] else None
            handover_rows.append((told, chars(told), game, heard))
            line += " | hand-over %r, %d characters, game %.1f s, " % (" | ".join(told), chars(told), game)
            line += "heard after %.1f s" % heard if heard is not None else "not heard out"
        print(line)

    all_moves = [value for values in moves.values() for value in values]
    print()
    with open(sys.argv[2], encoding="utf-8", errors="replace") as log:
        languages = sorted(set(re.findall(r"^\s*SD rate .* language ([a-z]{2,3}(?:-[a-z]+)?)\s*$", log.read(), re.M)))
    print("Orca 43 at its default settings, speech-dispatcher with espeak-ng (language %s) into a null sink;"
          % ", ".join(languages or ["unknown"]))
    print("%d shots of the player in %.0f s of battle; %d utterances in all" %
          (len(shots), finish - battle, len(spoken_between(spoken, battle, finish))))
    print("keys per shot:                 %s" % describe(shot_keys))
    print("characters per shot:           %s" % describe(shot_chars))
    print("characters per move:           %s" % describe(all_moves))
    for kind in sorted(moves):
        print("  %-27s %s" % (kind + ":", describe(moves[kind])))
    heard = []
    if turn_rows:
        game = [row[2] for row in turn_rows]
        heard = [row[3] for row in turn_rows if row[3] is not None]
        excess = [row[3] - row[2] for row in turn_rows if row[3] is not None]
        print("computer's turns:              %d" % len(turn_rows))
        print("  characters per turn:         %s" % describe([row[1] for row in turn_rows]))
        print("  utterances per turn:         %s" % describe([row[0] for row in turn_rows]))
        print("  game's own time:             %s" % describe(game, " s"))
        print("  heard out after:             %s   (%d of %d turns waited for)"
              % (describe(heard, " s"), len(heard), len(turn_rows)))
        print("  heard minus game time:       %s" % describe(excess, " s"))
        if heard_sound:
            print("  as heard: %d characters from the fire key on took %.1f s of sound: %.1f characters/s"
                  % (heard_chars, heard_sound, heard_chars / heard_sound))
    if handover_rows:
        heard_handovers = [row[3] for row in handover_rows if row[3] is not None]
        print("hand-overs:                    %d" % len(handover_rows))
        print("  characters, the miss to the landing: %s" % describe([row[1] for row in handover_rows]))
        print("  game's own time:             %s" % describe([row[2] for row in handover_rows], " s"))
        print("  heard out after:             %s   (%d of %d waited for)"
              % (describe(heard_handovers, " s"), len(heard_handovers), len(handover_rows)))
    print("keys with nothing but their echo: %d%s" % (len(silent), (" (%s)" % ", ".join(silent)) if silent else ""))
    words = {}
    if len(sys.argv) > 4:
        words, texts = sign_words(sys.argv[4])
        print("signs read out as words: %s%s" % (", ".join("%s %d" % item for item in sorted(words.items())) or "none",
                                                ("; e.g. %s" % " | ".join(sorted(set(texts))[:6])) if texts else ""))
    print("aims: a shot <= 60 characters at the median, a move <= 25, a turn heard within its own time + 3 s")
    summary = {
        "shots": len(shots),
        "keys_per_shot_mean": round(statistics.mean(shot_keys), 2),
        "shot_chars_median": statistics.median(shot_chars),
        "shot_chars_mean": round(statistics.mean(shot_chars), 1),
        "move_chars_median": statistics.median(all_moves) if all_moves else 0,
        "move_chars_max": max(all_moves) if all_moves else 0,
        "turns": len(turn_rows),
        "silent_keys": len(silent),
        "sign_words": sum(words.values()),
    }
    if handover_rows:
        summary.update({
            "handovers": len(handover_rows),
            "handover_chars_median": statistics.median([row[1] for row in handover_rows]),
            "handover_chars_max": max(row[1] for row in handover_rows),
        })
        heard_handovers = [row[3] for row in handover_rows if row[3] is not None]
        if heard_handovers:
            summary.update({"handover_heard_s_median": round(statistics.median(heard_handovers), 2),
                            "handover_heard_s_max": round(max(heard_handovers), 2)})
    if heard:
        summary.update({
            "turn_chars_median": statistics.median([row[1] for row in turn_rows]),
            "turn_chars_mean": round(statistics.mean([row[1] for row in turn_rows]), 1),
            "turn_game_s_median": round(statistics.median(game), 2),
            "turn_heard_s_median": round(statistics.median(heard), 2),
            "excess_s_median": round(statistics.median(excess), 2),
            "excess_s_max": round(max(excess), 2),
        })
    print("screen_reader: " + " ".join("%s=%s" % (name, fmt(value)) for name, value in summary.items()))


main()
