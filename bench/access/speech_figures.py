#!/usr/bin/python3
# Sets the keys of a scripted match (play_match.py) beside what Orca spoke (the SPEECH OUTPUT lines of its debug
# log, with their times) and what the sink played (sink_levels.py), and prints per shot and in short:
#  - a shot of the player: its keys (cursor moves and the fire key) and every character spoken from its first key
#    until the next shot, or, after a miss, until the computer's turn begins; the turn begins 0.6 s after the fire
#    key (the game waits 0.7 s before the computer's first shot), so the miss's own message is the shot's;
#  - a move: the characters spoken from its key to the next key;
#  - a turn of the computer: its notices and characters, the game's own time (the fire key of the missed shot to
#    the game's last event of the turn) and the time until its last notice was heard (the same key to the last
#    sound at the sink before the player went on).
# Usage: speech_figures.py PLAY-LOG ORCA-DEBUG-LOG AUDIO-LOG
import datetime
import json
import re
import statistics
import sys

TURN_START = 0.6
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{")
MOVE_KINDS = {"Left": "Left/Right", "Right": "Left/Right", "Home": "Home/End", "End": "Home/End",
              "Up": "Up/Down", "Down": "Up/Down", "Prior": "Page Up/Down", "Next": "Page Up/Down"}


def load_play(path):
    with open(path, encoding="utf-8") as log:
        return [json.loads(line) for line in log if line.strip()]


def load_speech(path, day):
    """(time, text) of every utterance; the log's clock times are put on the play log's day."""
    spoken = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = SPEECH.match(line)
            if found:
                hours, minutes, seconds, text = found.groups()
                stamp = day + datetime.timedelta(hours=int(hours), minutes=int(minutes), seconds=float(seconds))
                spoken.append((stamp.timestamp(), text))
    return spoken


def spoken_between(spoken, start, end):
    return [text for at, text in spoken if start <= at < end]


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

    shots = sorted({entry["shot"] for entry in keys})
    starts = {shot: min(e["at"] for e in keys if e["shot"] == shot) for shot in shots}
    key_times = [e["at"] for e in keys] + [finish]

    shot_keys, shot_chars, moves, turn_rows = [], [], {}, []
    print("shot  outcome  keys (characters spoken after each)  | shot's characters | computer's turn")
    for index, shot in enumerate(shots):
        own = [e for e in keys if e["shot"] == shot]
        fire = next(e["at"] for e in own if e.get("fire"))
        end = starts[shots[index + 1]] if index + 1 < len(shots) else finish
        turn = turns.get(shot)
        shot_end = min(end, fire + TURN_START) if turn else end
        described = []
        for e in own:
            after = min(t for t in key_times if t > e["at"])
            said = chars(spoken_between(spoken, e["at"], min(after, shot_end)))
            described.append("%s %d" % (e["key"], said))
            if not e.get("fire"):
                moves.setdefault(MOVE_KINDS.get(e["key"], e["key"]), []).append(said)
        total = chars(spoken_between(spoken, own[0]["at"], shot_end))
        shot_keys.append(len(own))
        shot_chars.append(total)
        line = "%4d  %-7s  %-40s | %4d" % (shot, outcomes.get(shot, {}).get("outcome", "?"), ", ".join(described),
                                           total)
        if turn:
            notices = spoken_between(spoken, fire + TURN_START, end)
            game = turn["last_event"] - fire
            heard = max(turn["heard_until"] - fire, 0.0) if turn["heard_until"] else None
            turn_rows.append((len(notices), chars(notices), game, heard))
            line += " | %d utterances, %d characters, game %.1f s, " % turn_rows[-1][:3]
            line += "heard after %.1f s" % heard if heard is not None else "not heard out"
        print(line)

    all_moves = [value for values in moves.values() for value in values]
    print()
    print("Orca %s at its default settings, speech-dispatcher with espeak-ng (Russian voice) into a null sink;"
          % "43")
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
    print("aims: a shot <= 60 characters at the median, a move <= 25, a turn heard within its own time + 3 s")
    summary = {
        "shots": len(shots),
        "keys_per_shot_mean": round(statistics.mean(shot_keys), 2),
        "shot_chars_median": statistics.median(shot_chars),
        "shot_chars_mean": round(statistics.mean(shot_chars), 1),
        "move_chars_median": statistics.median(all_moves) if all_moves else 0,
        "move_chars_max": max(all_moves) if all_moves else 0,
        "turns": len(turn_rows),
    }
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
