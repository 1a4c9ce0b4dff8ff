#!/usr/bin/env python3
"""Plays walkthrough scripts against a damaged copy of the generated assets.

One asset class (pictures, sounds, plists, skeletons) is removed, truncated or garbled in a fresh copy of the
asset folder, and every script runs on it with --assets-only (sounds are decoded by the mixer). A
script passes when it runs to its last command: exit status 0 or 1 (a failed `expect` is allowed, a
damaged picture may well change what a touch hits), the virtual-time limit not reached (the only other
way a run stops early) and no sanitizer report.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

from plain_script import without_screenshots

CLASSES = {
    "pictures": (".png",),
    "sounds": (".mp3", ".wav", ".ogg"),
    "plists": (".plist",),
    "skeletons": (".json", ".atlas"),
}

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer")


def damage(src, dst, klass, how):
    shutil.copytree(src, dst)
    touched = 0
    for root, _, files in os.walk(dst):
        for name in files:
            if not name.lower().endswith(CLASSES[klass]):
                continue
            path = os.path.join(root, name)
            if how == "remove":
                os.remove(path)
            elif how == "truncate":  # cut off after a third, as an interrupted copy leaves it
                size = os.path.getsize(path)
                with open(path, "r+b") as f:
                    f.truncate(size // 3)
            else:  # garble: the head kept (it still looks like its kind), the rest scrambled
                with open(path, "r+b") as f:
                    data = bytearray(f.read())
                    rng = random.Random(name)
                    for i in range(min(16, len(data)), len(data)):
                        if rng.random() < 0.2:
                            data[i] = rng.randrange(256)
                    f.seek(0)
                    f.write(data)
            touched += 1
    return touched


def device_of(script):
    """A "# device: WxH" line among a script's first lines names the device it is written for."""
    with open(script, encoding="utf-8") as f:
        for _, line in zip(range(5), f):
            m = re.match(r"# device: (\d+x\d+)", line)
            if m:
                return ["--device", m.group(1)]
    return []


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--assets", required=True, help="the generated asset folder")
    p.add_argument("--class", dest="klass", choices=sorted(CLASSES), required=True)
    p.add_argument("--damage", choices=["remove", "truncate", "garble"], required=True)
    p.add_argument("--timeout", type=float, default=300)
    p.add_argument("scripts", nargs="+")
    args = p.parse_args()

    work = tempfile.mkdtemp(prefix="velmora-damaged-")
    problems = []
    try:
        copy = os.path.join(work, "assets")
        touched = damage(args.assets, copy, args.klass, args.damage)
        if touched == 0:
            problems.append("no %s in %s to damage" % (args.klass, args.assets))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
        for n, script in enumerate(args.scripts):
            trace = os.path.join(work, "trace%d.txt" % n)
            # A damaged picture fails to decode, so it never reaches a renderer: the null one will do.
            plain = without_screenshots(script, os.path.join(work, "script%d.script" % n))
            cmd = [args.headless, "--assets", copy, "--assets-only", "--mixer", "--script", plain,
                   "--trace", trace, "--data-dir", os.path.join(work, "data%d" % n)] + device_of(script)
            proc = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=args.timeout)
            err = proc.stderr.decode(errors="replace")
            name = os.path.basename(script)
            if proc.returncode not in (0, 1):
                problems.append("%s: exit status %d\n%s" % (name, proc.returncode, err[-3000:]))
                continue
            if SANITIZER.search(err):
                problems.append("%s: sanitizer report\n%s" % (name, err[-3000:]))
            if "virtual time limit" in err:
                problems.append("%s: stopped by the virtual-time limit" % name)
            with open(trace, encoding="utf-8", errors="replace") as f:
                scenes = [l.split()[2] for l in f if re.match(r"\d+ scene ", l)]
            print("%s with %s %s: exit %d, scenes %s" % (name, args.klass, {"remove": "removed", "truncate": "truncated", "garble": "garbled"}[args.damage], proc.returncode,
                                                         " ".join(scenes)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problems:
        print("FAILED with %s %s:" % (args.klass, args.damage))
        for pr in problems:
            print("  " + pr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
