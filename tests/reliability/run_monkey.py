#!/usr/bin/env python3
"""Runs velmora-headless --monkey and checks that it survived.

Passes when the run ends with exit status 0, prints its summary with every event played, leaves no
sanitizer report on standard error and reached every screen named with --reach. A script given with
--script runs first (without its screenshots), so that the monkey starts deeper in the game; with
--until-scene NAME only up to its first `expect scene NAME`, and the monkey must start on that screen.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from plain_script import without_screenshots

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer")
SUMMARY = re.compile(r"^monkey: (\d+) events, (\d+) frames \(([\d.]+) s of game time\), (\d+) screens:(.*)$", re.M)
GATES = re.compile(r"^monkey: parental gate opened (\d+) times, passed (\d+)$", re.M)


def run(headless, events, seed, script=None, timeout=1800, until_scene=None):
    """One monkey run: (exit status, stderr text, summary match or None, wall seconds)."""
    work = tempfile.mkdtemp(prefix="velmora-monkey-")
    try:
        cmd = [headless, "--monkey", str(events), "--seed", str(seed), "--trace", os.devnull,
               "--data-dir", os.path.join(work, "data")]
        if script:
            cmd += ["--script", without_screenshots(script, os.path.join(work, "start.script"), until_scene)]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
        start = time.monotonic()
        proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)
        wall = time.monotonic() - start
        err = proc.stderr.decode(errors="replace")
        return proc.returncode, err, SUMMARY.search(err), wall
    finally:
        shutil.rmtree(work, ignore_errors=True)


def problems_of(events, code, err, summary, start=None):
    """What went wrong in one run: exit status, sanitizer reports, events not played, wrong start."""
    problems = []
    if code != 0:
        problems.append("exit status %d" % code)
    reports = SANITIZER.findall(err)
    if reports:
        problems.append("%d sanitizer report(s)" % len(reports))
    if not summary:
        problems.append("no monkey summary")
    else:
        if int(summary.group(1)) != events:
            problems.append("%s events played of %d" % (summary.group(1), events))
        screens = screens_of(summary)
        if start and screens[:1] != [start]:
            problems.append("started on %s, not %s" % ((screens or ["nothing"])[0], start))
    opened, passed = gates_of(err)
    if passed:
        problems.append("random input passed the parental gate %d times" % passed)
    return problems


def gates_of(err):
    """(opened, passed) parental gates of one run."""
    found = GATES.search(err)
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0)


def screens_of(summary):
    return summary.group(5).replace("(stopped by the time limit)", "").split() if summary else []


def shares(total, parts):
    """`total` split into `parts` near-equal whole shares."""
    return [total // parts + (1 if i < total % parts else 0) for i in range(parts)]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--events", type=int, required=True)
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--rounds", type=int, default=1,
                   help="fresh runs sharing the events, round r on seed + 1000 r (the start replayed each time)")
    p.add_argument("--script", help="played before the monkey")
    p.add_argument("--until-scene", help="the script only up to its first 'expect scene' of this screen")
    p.add_argument("--reach", action="append", default=[], help="a screen the run must reach")
    args = p.parse_args()
    if args.until_scene and not args.script:
        p.error("--until-scene needs --script")
    if args.rounds < 1 or args.rounds > args.events:
        p.error("--rounds must be between 1 and --events")

    problems, reached, wall = [], [], 0.0
    for r, events in enumerate(shares(args.events, args.rounds)):
        seed = args.seed + 1000 * r
        code, err, summary, seconds = run(args.headless, events, seed, args.script, until_scene=args.until_scene)
        wall += seconds
        print("seed %d: %s; parental gate opened %d times, passed %d" % (
            (seed, summary.group(0) if summary else "(no summary)") + gates_of(err)))
        found = problems_of(events, code, err, summary, args.until_scene)
        if found:
            problems.append("seed %d: %s" % (seed, "; ".join(found)))
            print("--- seed %d: end of standard error ---\n%s" % (seed, err[-6000:]))
        reached += [name for name in screens_of(summary) if name not in reached]
    problems += ["screen %s not reached" % name for name in args.reach if name not in reached]
    print("%.1f s wall, %.0f events/s; screens: %s" % (wall, args.events / wall if wall > 0 else 0, " ".join(reached)))
    if problems:
        print("FAILED: " + "; ".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
