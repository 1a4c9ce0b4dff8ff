#!/usr/bin/env python3
"""Plays a walkthrough script with the GLES renderer (EGL, no display) and with the software renderer,
taking a screenshot after every `expect scene` and `expect flag` line (each screen and scene as it
opens, each tool as it finishes, particles and all), and requires the same trace line for line and
every pair of pictures to match within the tolerance of velmora-picture-diff (tools/picturediff).
Pictures of the script's own named NAME-before.png and NAME-after.png (a `surface` command between
them: the context lost and made again) must be the same byte for byte in each renderer's run."""

import argparse
import os
import subprocess
import sys
import tempfile


def with_screenshots(script_text):
    lines, shots = [], 0
    for line in script_text.splitlines():
        lines.append(line)
        words = line.split()
        if words[:1] == ["screenshot"]:
            shots += 1
        elif len(words) >= 2 and words[0] == "expect" and words[1] in ("scene", "flag"):
            shots += 1
            name = "-".join(words[2:]).replace("/", "_")
            lines.append(f"screenshot {shots:03d}-{name}.png")
    return "\n".join(lines) + "\n", shots


def run(headless, renderer, script, folder, device):
    trace = os.path.join(folder, "trace")
    args = [headless, "--renderer", renderer, "--script", script, "--screenshots", folder, "--trace", trace]
    if device:
        args += ["--device", device]
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} exited with {done.returncode}: {done.stderr.decode(errors='replace')[-2000:]}")
    with open(trace, encoding="utf-8") as f:
        return f.read().splitlines()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--diff", required=True, help="velmora-picture-diff")
    p.add_argument("--script", required=True)
    p.add_argument("--device", default="")
    p.add_argument("--keep", help="folder to keep the pictures (and difference maps) in")
    a = p.parse_args()
    with open(a.script, encoding="utf-8") as f:
        text, expected = with_screenshots(f.read())
    device = a.device
    for line in text.splitlines()[:5]:
        if line.startswith("# device: ") and not device:
            device = line.split()[2]
    with tempfile.TemporaryDirectory() as work:
        root = a.keep or work
        script = os.path.join(work, "shots.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        gles_dir, software_dir = os.path.join(root, "gles"), os.path.join(root, "software")
        os.makedirs(gles_dir, exist_ok=True)
        os.makedirs(software_dir, exist_ok=True)
        gles_trace = run(a.headless, "gles", script, gles_dir, device)
        software_trace = run(a.headless, "software", script, software_dir, device)
        failed = False
        if gles_trace != software_trace:
            for i, (x, y) in enumerate(zip(gles_trace, software_trace)):
                if x != y:
                    print(f"trace line {i + 1}: '{x}' with GLES, '{y}' with the software renderer")
                    break
            else:
                print(f"{len(gles_trace)} trace lines with GLES, {len(software_trace)} with the software renderer")
            failed = True
        names = sorted(n for n in os.listdir(software_dir) if n.endswith(".png"))
        if len(names) != expected or sorted(n for n in os.listdir(gles_dir) if n.endswith(".png")) != names:
            print(f"{expected} screenshots asked for, {len(names)} written by the software renderer, "
                  f"{len(os.listdir(gles_dir)) - 1} with GLES")
            failed = True
        for folder in (gles_dir, software_dir):
            for name in names:
                if name.endswith("-before.png"):
                    after = name[: -len("before.png")] + "after.png"
                    with open(os.path.join(folder, name), "rb") as f, open(os.path.join(folder, after), "rb") as g:
                        if f.read() != g.read():
                            print(f"{os.path.basename(folder)}: {after} differs from {name}")
                            failed = True
        for name in names:
            args = [a.diff, os.path.join(gles_dir, name), os.path.join(software_dir, name)]
            if a.keep:
                args += ["--map", os.path.join(root, "map-" + name)]
            done = subprocess.run(args, capture_output=True, text=True)
            if done.returncode != 0:
                print(f"{name}: {done.stdout.strip()} {done.stderr.strip()}")
                failed = True
        print(f"{len(names)} pictures compared{' at ' + device if device else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
