#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Runs clang-tidy (Debian's clang-tidy-14, with the tree's .clang-tidy) over every source file of the game's code
# (rules, computer, match, sound, settings, ui; not the tests and benchmarks) in a build tree's
# compile_commands.json, each file on its own, several at a time. A file whose preprocessed text, checks and
# clang-tidy version were found clean before is not analysed again (a cache folder outside the tree). Prints
# every finding with its file and line and exits 1 when there is any.
#   run-clang-tidy.py <build tree> [--jobs N] [--cache DIR]
import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

GAME_FOLDERS = ("rules", "computer", "match", "sound", "settings", "ui")
CLANG_TIDY = os.environ.get("CLANG_TIDY", "clang-tidy-14")
# GCC's warning options that clang does not know; the compiler reports its own warnings, clang-tidy its checks.
CLANG_ARGS = ["--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-everything"]


def game_sources(build, root):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    sources = []
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        if relative.startswith(".."):
            continue
        if relative.split(os.sep)[0] in GAME_FOLDERS and relative.endswith(".cpp"):
            sources.append((relative, entry))
    return sorted(sources, key=lambda pair: pair[0])


def cache_key(entry, relative, root, salt):
    """What decides a file's findings: its preprocessed text (every header it includes), the checks, the tool."""
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    preprocess = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-c"):
            skip = argument == "-o"
            continue
        preprocess.append(argument)
    # Without line markers: the text is the same in any checkout of the same sources.
    preprocess += ["-E", "-P", "-o", "-"]
    text = subprocess.run(preprocess, cwd=entry["directory"], capture_output=True, check=False).stdout
    digest = hashlib.sha256(salt)
    digest.update(relative.encode())
    digest.update(text)
    return digest.hexdigest()


def analyse(build, root, relative, entry, cache, salt):
    key = cache_key(entry, relative, root, salt) if cache else None
    if key and os.path.exists(os.path.join(cache, key)):
        return relative, True, "", True
    result = subprocess.run([CLANG_TIDY, "-p", build, "--quiet", *CLANG_ARGS, os.path.join(root, relative)],
                            cwd=root, capture_output=True, text=True, check=False)
    findings = "\n".join(line for line in result.stdout.splitlines() if line.strip())
    clean = result.returncode == 0 and "warning:" not in findings and "error:" not in findings
    if clean and key:
        os.makedirs(cache, exist_ok=True)
        with open(os.path.join(cache, key), "w", encoding="utf-8"):
            pass
    if not clean and result.stderr.strip():
        findings += "\n" + result.stderr.strip()
    return relative, clean, findings, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--cache", default=os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")),
                                                        "vorlund", "clang-tidy"))
    args = parser.parse_args()
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    build = os.path.realpath(args.build)
    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as config:
        salt = version + config.read()

    sources = game_sources(build, root)
    if not sources:
        print(f"no source of the game's code in {build}/compile_commands.json", file=sys.stderr)
        return 2
    failed = []
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(analyse, build, root, relative, entry, args.cache, salt) for relative, entry in sources]
        for job in concurrent.futures.as_completed(jobs):
            relative, clean, findings, from_cache = job.result()
            cached += from_cache
            if not clean:
                failed.append(relative)
                print(findings, flush=True)
    print(f"clang-tidy: {len(sources)} files of the game's code ({cached} found clean before), {len(failed)} with "
          "findings", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
