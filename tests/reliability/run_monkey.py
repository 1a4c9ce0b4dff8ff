#!/usr/bin/env python3
"""Runs velmora-headless --monkey and checks that it survived.

Passes when the run ends with exit status 0, prints its summary with every event played, leaves no
sanitizer report on standard error and reached every screen named with --reach. A script given with
--script runs first (without its screenshots), so that the monkey starts deeper in the game.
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


def run(headless, events, seed, script=None, timeout=1800):
    """One monkey run: (exit status, stderr text, summary match or None, wall seconds)."""
    work = tempfile.mkdtemp(prefix="velmora-monkey-")
    try:
        cmd = [headless, "--monkey", str(events), "--seed", str(seed), "--trace", os.devnull,
               "--data-dir", os.path.join(work, "data")]
        if script:
            cmd += ["--script", without_screenshots(script, os.path.join(work, "start.script"))]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
        start = time.monotonic()
        proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)
        wall = time.monotonic() - start
        err = proc.stderr.decode(errors="replace")
        return proc.returncode, err, SUMMARY.search(err), wall
    finally:
        shutil.rmtree(work, ignore_errors=True)


def problems_of(events, code, err, summary, reach):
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
        screens = summary.group(5).split()
        for name in reach:
            if name not in screens:
                problems.append("screen %s not reached" % name)
    return problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--events", type=int, required=True)
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--script", help="played before the monkey")
    p.add_argument("--reach", action="append", default=[], help="a screen the run must reach")
    args = p.parse_args()

    code, err, summary, wall = run(args.headless, args.events, args.seed, args.script)
    problems = problems_of(args.events, code, err, summary, args.reach)
    print(summary.group(0) if summary else "(no summary)")
    print("%.1f s wall, %.0f events/s" % (wall, args.events / wall if wall > 0 else 0))
    if problems:
        print("FAILED: monkey seed %d: %s" % (args.seed, "; ".join(problems)))
        print("--- end of standard error ---")
        print(err[-6000:])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
