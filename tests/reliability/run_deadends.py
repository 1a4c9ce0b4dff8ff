#!/usr/bin/env python3
"""Runs the dead-end search of velmora-headless on one treatment scene and checks it.

Each run is the scene from its start, a random prefix of the monkey (1 to --prefix-events events,
drawn from the run's seed; 0: none) and the guided player to the end of the phase. Passes when every
run finished its phase, every process exited with status 0 and no sanitizer report was printed.
--jobs splits the runs over processes (seeds stay the same). A stuck run prints its seed and scene;
`velmora-headless --dead-ends SCENE --seed S` replays it alone (add --trace FILE to see the player's
moves as `guided` lines).
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time

from run_monkey import shares

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer")
SUMMARY = re.compile(r"^dead-ends (\S+): (\d+) runs, (\d+) finished, (\d+) stuck$", re.M)
STUCK = re.compile(r"^stuck: .*$", re.M)


def search(headless, scene, first_seed, runs, device, prefix_events, timeout=3600):
    """One process: (runs, finished, stuck lines, problems, wall seconds)."""
    cmd = [headless, "--dead-ends", scene, "--runs", str(runs), "--seed", str(first_seed), "--device", device,
           "--prefix-events", str(prefix_events), "--trace", os.devnull]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    start = time.monotonic()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout)
    wall = time.monotonic() - start
    err = proc.stderr.decode(errors="replace")
    problems = []
    summary = SUMMARY.search(err)
    stuck = STUCK.findall(err)
    if not summary:
        problems.append("seeds %d..%d: no summary (exit status %d)\n%s" %
                        (first_seed, first_seed + runs - 1, proc.returncode, err[-4000:]))
        return 0, 0, stuck, problems, wall
    if proc.returncode != 0 and not stuck:
        problems.append("seeds %d..%d: exit status %d" % (first_seed, first_seed + runs - 1, proc.returncode))
    if SANITIZER.search(err):
        problems.append("seeds %d..%d: sanitizer report\n%s" % (first_seed, first_seed + runs - 1, err[-4000:]))
    if int(summary.group(2)) != runs:
        problems.append("seeds %d..%d: %s runs of %d" % (first_seed, first_seed + runs - 1, summary.group(2), runs))
    return int(summary.group(2)), int(summary.group(3)), stuck, problems, wall


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--headless", required=True)
    p.add_argument("--scene", required=True)
    p.add_argument("--runs", type=int, default=200)
    p.add_argument("--seed", type=int, default=1, help="the first run's seed; run i plays seed + i")
    p.add_argument("--device", default="768x1024")
    p.add_argument("--prefix-events", type=int, default=200)
    p.add_argument("--jobs", type=int, default=1)
    args = p.parse_args()
    jobs = max(1, min(args.jobs, args.runs))
    parts, seed = [], args.seed
    for n in shares(args.runs, jobs):
        parts.append((seed, n))
        seed += n
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda part: search(args.headless, args.scene, part[0], part[1], args.device,
                                                    args.prefix_events), parts))
    runs = sum(r[0] for r in results)
    finished = sum(r[1] for r in results)
    stuck = [line for r in results for line in r[2]]
    problems = [line for r in results for line in r[3]]
    wall = max(r[4] for r in results)
    print("%s on %s: %d runs, %d finished, %d stuck (%.1f s wall)" %
          (args.scene, args.device, runs, finished, len(stuck), wall))
    for line in stuck:
        print(line)
    for line in problems:
        print("PROBLEM: " + line)
    return 0 if not stuck and not problems and runs == args.runs else 1


if __name__ == "__main__":
    sys.exit(main())
