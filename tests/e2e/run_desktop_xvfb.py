#!/usr/bin/env python3
"""Runs the desktop host in a virtual X display: it replays a script that takes screenshots from the
window, with a generated splash picture in the asset override folder; the pictures are then checked
pixel by pixel (the splash fills the window, its white disc in the middle).
Usage: run_desktop_xvfb.py VELMORA DEVICE_WxH [--renderer NAME] [--env NAME=VALUE]...
                           [--log-has TEXT]... [--log-lacks TEXT]...
--renderer is passed to the host, with --verbose so that its choice of renderer shows in the output;
--log-has / --log-lacks are texts the output must hold / must not."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import read_png  # noqa: E402


def write_png(path, w, h, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# Printed by LeakSanitizer when the checker itself breaks, as opposed to a leak it found.
LSAN_BROKE = "LeakSanitizer has encountered a fatal error"
LSAN_FOUND = "ERROR: LeakSanitizer: detected memory leaks"


def run_in_xvfb(cmd, timeout=120, extra_env=None):
    """Runs cmd (a desktop host command line) in a fresh virtual X display with leak checking on;
    only the system's D-Bus library is excused. extra_env is added to the environment. Returns
    (exit status, output).

    On some machines LeakSanitizer's tracer crashes at the windowed host's exit ("Tracer caught
    signal 11"); that is the checker failing, not a leak. Only then is the run repeated
    once without the leak check, and the output says so: a leak that is found still fails."""
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop-lsan.supp")
    env = dict(os.environ, LSAN_OPTIONS="suppressions=" + supp, **(extra_env or {}))
    env.pop("SDL_VIDEODRIVER", None)
    xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1024x1280x24"]

    def run(env):
        proc = subprocess.run(xvfb + cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        return proc.returncode, proc.stdout.decode(errors="replace")

    returncode, out = run(env)
    if returncode != 0 and LSAN_BROKE in out and LSAN_FOUND not in out:
        print("note: LeakSanitizer itself failed at exit here; repeating the run without the leak check\n"
              + out[-1500:])
        asan = env.get("ASAN_OPTIONS", "")
        env = dict(env, ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        returncode, out = run(env)
        out = "(second run, leak check off)\n" + out
    return returncode, out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("velmora")
    parser.add_argument("device")
    parser.add_argument("--renderer")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--log-has", action="append", default=[])
    parser.add_argument("--log-lacks", action="append", default=[])
    args = parser.parse_args()
    velmora, device = args.velmora, args.device
    work = tempfile.mkdtemp(prefix="velmora-xvfb-")
    assets = os.path.join(work, "assets")
    os.makedirs(assets)
    # Blue everywhere but a white disc in the middle and a red band along the top (which shows a picture
    # read back upside down), in design size.
    write_png(os.path.join(assets, "splash_Corvane.png"), 768, 1024,
              lambda x, y: (255, 255, 255, 255) if (x - 384) ** 2 + (y - 512) ** 2 < 150 ** 2
              else (230, 30, 30, 255) if y < 60 else (20, 40, 220, 255))
    script = os.path.join(work, "replay.script")
    with open(script, "w") as f:
        f.write("wait 0.5\nscreenshot %s/splash.png\nexpect scene SplashScreen\nwait 1.5\nexpect scene HelloWorld\n" % work)
    cmd = [velmora, "--replay", script, "--max-seconds", "0.3",
           "--device", device, "--assets", assets, "--data-dir", os.path.join(work, "data"),
           "--analytics-url", "http://127.0.0.1:1"]
    if args.renderer:
        cmd += ["--renderer", args.renderer, "--verbose"]
    returncode, out = run_in_xvfb(cmd, extra_env=dict(e.split("=", 1) for e in args.env))
    problems = []
    if returncode != 0:
        problems.append("exit status %d" % returncode)
    problems += ["the output lacks %r" % t for t in args.log_has if t not in out]
    problems += ["the output has %r" % t for t in args.log_lacks if t in out]
    shot = os.path.join(work, "splash.png")
    if not os.path.exists(shot):
        problems.append("no screenshot")
    else:
        w, h, px = read_png(shot)
        dw, dh = map(int, device.split("x"))
        # The window is the device size, or smaller with the same shape when the display is too small.
        if w > dw or h > dh or abs(w / h - dw / dh) > 0.01:
            problems.append("window %dx%d does not fit device %s" % (w, h, device))
        centre, top, corner = px(w // 2, h // 2), px(w // 2, h // 100), px(w // 20, h // 10)
        if min(centre) < 230:
            problems.append("centre %r is not the white disc" % (centre,))
        if not (top[0] > 180 and top[2] < 80):
            problems.append("top %r is not the red band" % (top,))
        if not (corner[2] > 180 and corner[0] < 60):
            problems.append("corner %r is not the blue background" % (corner,))
    if not os.path.exists(os.path.join(work, "data", "settings.json")):
        problems.append("settings were not flushed on close")
    if problems:
        print("pictures in " + work)
        print("\n".join(problems) + "\n--- output ---\n" + out[-4000:])
        return 1
    shutil.rmtree(work, ignore_errors=True)  # a failed run's folder stays for a look
    print("ok: %s window %dx%d%s" % (device, w, h, " (--renderer %s)" % args.renderer if args.renderer else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
