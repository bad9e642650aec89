#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Records a PulseAudio source (the null sink's monitor) and writes, for every 10 ms block that carries sound, its
# time on the wall clock and its peak: "time<TAB>peak" lines, flushed at once so that a reader may follow them.
# A block's time comes from the recording's own clock: the origin is the earliest "arrival minus the audio
# received before it", so a block that arrives late is still put where it was played.
# Usage: sink_levels.py SOURCE LOG
import array
import subprocess
import sys
import time

RATE = 16000
BLOCK = RATE // 100
THRESHOLD = 300  # of 32767: well above the silence of a null sink, far below speech

source, log_path = sys.argv[1], sys.argv[2]
recorder = subprocess.Popen(["parec", "-d", source, "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=1",
                             "--latency-msec=10"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
origin = None
received = 0
with open(log_path, "w", buffering=1) as log:
    while True:
        data = recorder.stdout.read(BLOCK * 2)
        if not data:
            break
        arrived = time.time()
        samples = array.array("h", data)
        received += len(samples)
        start = arrived - received / RATE
        origin = start if origin is None else min(origin, start)
        peak = max(abs(value) for value in samples)
        if peak >= THRESHOLD:
            log.write("%.3f\t%d\n" % (origin + (received - len(samples)) / RATE, peak))
