#!/usr/bin/env python3
"""Runs velmora-headless on a screenshot script twice, drawing only the screenshots' frames and then
every frame (--every-frame), and requires the same trace line for line and the same PNGs byte for
byte: drawing frames that are never saved must change neither the game nor the pictures."""

import argparse
import os
import subprocess
import sys
import tempfile


def run(headless, script, folder, every_frame):
    trace = os.path.join(folder, "trace")
    args = [headless, "--script", script, "--screenshots", os.path.join(folder, "shots"), "--trace", trace]
    if every_frame:
        args.append("--every-frame")
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} exited with {done.returncode}: {done.stderr.decode(errors='replace')}")
    with open(trace, encoding="utf-8") as f:
        lines = f.read().splitlines()
    shots = {}
    for root, _, files in os.walk(os.path.join(folder, "shots")):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                shots[os.path.relpath(path, folder)] = f.read()
    return lines, shots


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--script", required=True)
    a = p.parse_args()
    with tempfile.TemporaryDirectory() as due, tempfile.TemporaryDirectory() as every:
        due_lines, due_shots = run(a.headless, a.script, due, False)
        every_lines, every_shots = run(a.headless, a.script, every, True)
    failed = False
    for i, (x, y) in enumerate(zip(due_lines, every_lines)):
        if x != y:
            print(f"trace line {i + 1}: '{x}' drawing due frames, '{y}' drawing every frame")
            failed = True
            break
    if len(due_lines) != len(every_lines):
        print(f"{len(due_lines)} trace lines drawing due frames, {len(every_lines)} drawing every frame")
        failed = True
    if not every_shots:
        print("no screenshots were written")
        failed = True
    if sorted(due_shots) != sorted(every_shots):
        print(f"different pictures written: {sorted(due_shots)} and {sorted(every_shots)}")
        failed = True
    for name in sorted(set(due_shots) & set(every_shots)):
        if due_shots[name] != every_shots[name]:
            print(f"{name} differs")
            failed = True
    print(f"{len(every_lines)} trace lines, {len(every_shots)} pictures compared")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
