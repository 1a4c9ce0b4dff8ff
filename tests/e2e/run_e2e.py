#!/usr/bin/env python3
"""Runs velmora-headless on a script and checks its trace.

Expectation file (one pattern a line, Python regular expressions matched against whole trace lines):
  PATTERN          must appear, after the line that matched the previous pattern (order matters)
  !PATTERN         must appear nowhere in the trace
  # comment
With --exact the file is a golden trace: its patterns must match the trace line for line, with no
line left over (the http and log lines are dropped first: answers arrive at no fixed frame).
Options of a run come from the command line (see --help). With --server MODE a loopback HTTP server
on 127.0.0.1 answers the analytics hits (ok, 500, garbage, slow, down) and --request checks the exact
request path it received. --baseline-without-http runs the same script against a closed port as well
and requires both traces to be equal once the http and log lines are dropped.
"""

import argparse
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import read_png  # noqa: E402


class Server:
    def __init__(self, mode):
        self.mode = mode
        self.paths = []
        self.release = threading.Event()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                outer.paths.append(self.path)
                if outer.mode == "garbage":
                    self.wfile.write(b"\x00\x01 this is not http \xff\r\n\r\n")
                    return
                if outer.mode == "slow":
                    outer.release.wait(30)  # bounded; released when the test ends
                code = 500 if outer.mode == "500" else 200
                body = b"dump me"
                try:
                    self.send_response(code)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except OSError:
                    pass

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.httpd.server_address[1]

    def close(self):
        self.release.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def closed_port_url():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return "http://127.0.0.1:%d" % port


def run_headless(args, extra, url, data_dir, trace_path):
    cmd = [args.headless, "--script", args.script, "--trace", trace_path, "--analytics-url", url]
    if data_dir:
        cmd += ["--data-dir", data_dir]
    cmd += extra
    env = dict(os.environ)
    for kv in args.env:
        k, _, v = kv.partition("=")
        env[k] = v
    start = time.monotonic()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=args.timeout)
    elapsed = time.monotonic() - start
    lines = []
    if os.path.exists(trace_path):  # a bad command line or script stops before the trace opens
        with open(trace_path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    return proc, lines, elapsed


def seed_settings(path, items):
    """Adds typed values to the store's file, as another writer of the shared store would."""
    with open(path, encoding="utf-8") as f:
        values = json.load(f)
    for item in items:
        key, _, typed = item.partition("=")
        kind, _, text = typed.partition(":")
        value = {"bool": lambda t: t == "true", "int": int, "float": float, "string": str}[kind](text)
        values[key] = {kind: value}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(values, f)


def compare_saved_picture(saved, shots, spec, same):
    name, _, row = spec.partition(":")
    shot = os.path.join(shots, name)
    for path in (saved, shot):
        if not os.path.exists(path):
            return ["no picture %s" % path]
    w, h, a = read_png(saved)
    w2, h2, b = read_png(shot)
    if (w, h) != (w2, h2):
        return ["saved picture %dx%d, screenshot %s %dx%d" % (w, h, name, w2, h2)]
    # The shared picture is drawn into a texture in the middle of a frame, the screenshot into the
    # window after it: edges and moving sprites may differ a little, an overlay differs everywhere.
    far = lambda p, q: max(abs(i - j) for i, j in zip(p, q)) > 48
    area = (h - int(row)) * w
    differ = sum(far(a(x, y), b(x, y)) for y in range(int(row), h) for x in range(w))
    if same and differ > area // 100:
        return ["saved picture differs from %s in %d of %d pixels below row %s" % (name, differ, area, row)]
    if not same and differ < area // 10:
        return ["saved picture is like %s below row %s (%d of %d pixels differ)" % (name, row, differ, area)]
    return []


def check(lines, patterns):
    problems = []
    pos = 0
    for raw in patterns:
        if raw.startswith("!"):
            rx = re.compile(raw[1:])
            bad = [l for l in lines if rx.fullmatch(l)]
            if bad:
                problems.append("unexpected line for %r: %s" % (raw[1:], bad[0]))
            continue
        rx = re.compile(raw)
        for i in range(pos, len(lines)):
            if rx.fullmatch(lines[i]):
                pos = i + 1
                break
        else:
            problems.append("missing (in order) %r after trace line %d" % (raw, pos))
    return problems


def check_exact(lines, patterns):
    kept = [l for l in lines if not re.match(r"^\d+ (http|log) ", l)]
    wanted = [p for p in patterns if not p.startswith("!")]
    for i, raw in enumerate(wanted):
        if i >= len(kept):
            return ["golden line %d %r: the trace ended (%d lines)" % (i + 1, raw, len(kept))]
        if not re.fullmatch(raw, kept[i]):
            return ["golden line %d %r differs from trace line %r" % (i + 1, raw, kept[i])]
    if len(kept) > len(wanted):
        return ["trace line %d %r is not in the golden trace" % (len(wanted) + 1, kept[len(wanted)])]
    return []


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--headless", required=True)
    p.add_argument("--script", required=True)
    p.add_argument("--expect", help="expectation file")
    p.add_argument("--line", action="append", default=[], help="one more expectation pattern")
    p.add_argument("--arg", action="append", default=[], help="one more velmora-headless argument")
    p.add_argument("--env", action="append", default=[], help="NAME=VALUE for the run")
    p.add_argument("--server", choices=["ok", "500", "garbage", "slow", "down"])
    p.add_argument("--request", help="exact request path the server must have received")
    p.add_argument("--runs", type=int, default=1, help="runs on one data folder; the last is checked")
    p.add_argument("--set-between-runs", action="append", default=[],
                   help="KEY=TYPE:VALUE written into the settings file after each run but the last")
    p.add_argument("--baseline-without-http", action="store_true")
    p.add_argument("--stderr-has", action="append", default=[], help="a pattern standard error must show")
    p.add_argument("--stderr-lacks", action="append", default=[], help="a pattern standard error must not show")
    p.add_argument("--exit-code", type=int, default=0)
    p.add_argument("--max-wall-seconds", type=float, default=0)
    p.add_argument("--timeout", type=float, default=120)
    p.add_argument("--exact", action="store_true", help="the expectation file is a golden trace")
    p.add_argument("--saved-picture-like", action="append", default=[], metavar="SHOT:ROW",
                   help="the shared picture (Image_Save.png) is screenshot SHOT from image row ROW down "
                        "(at most 1%% of its pixels far off)")
    p.add_argument("--saved-picture-unlike", action="append", default=[], metavar="SHOT:ROW",
                   help="... or differs from it there in at least 10%% of its pixels")
    args = p.parse_args()

    patterns = list(args.line)
    if args.expect:
        with open(args.expect, encoding="utf-8") as f:
            patterns += [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]

    work = tempfile.mkdtemp(prefix="velmora-e2e-")
    data_dir = os.path.join(work, "data")
    shots = os.path.join(work, "shots")
    if args.saved_picture_like or args.saved_picture_unlike:
        args.arg += ["--screenshots", shots]
    server = Server(args.server) if args.server and args.server != "down" else None
    url = server.url if server else closed_port_url()
    problems = []
    try:
        for n in range(args.runs):
            proc, lines, elapsed = run_headless(args, args.arg, url, data_dir, os.path.join(work, "trace%d.txt" % n))
            if n + 1 < args.runs and args.set_between_runs:
                seed_settings(os.path.join(data_dir, "settings.json"), args.set_between_runs)
        if proc.returncode != args.exit_code:
            problems.append("exit status %d, expected %d; stderr:\n%s" % (proc.returncode, args.exit_code,
                                                                         proc.stderr.decode(errors="replace")))
        problems += check(lines, patterns)
        err = proc.stderr.decode(errors="replace")
        problems += ["standard error lacks %r" % pat for pat in args.stderr_has if not re.search(pat, err, re.M)]
        problems += ["standard error shows %r: %r" % (pat, re.search(pat, err, re.M).group(0))
                     for pat in args.stderr_lacks if re.search(pat, err, re.M)]
        if args.exact:
            problems += check_exact(lines, patterns)
        for spec, same in [(s, True) for s in args.saved_picture_like] + [(s, False) for s in args.saved_picture_unlike]:
            problems += compare_saved_picture(os.path.join(data_dir, "Image_Save.png"), shots, spec, same)
        if args.max_wall_seconds and elapsed > args.max_wall_seconds:
            problems.append("run took %.1f s of wall time (limit %.1f)" % (elapsed, args.max_wall_seconds))
        if args.request is not None:
            paths = server.paths if server else []
            if args.request not in paths:
                problems.append("server did not receive %r; it received %r" % (args.request, paths))
        if args.baseline_without_http:
            _, base, _ = run_headless(args, args.arg, closed_port_url(), os.path.join(work, "base"),
                                      os.path.join(work, "base.txt"))
            strip = lambda ls: [l for l in ls if not re.match(r"^\d+ (http|log) ", l)]
            if strip(lines) != strip(base):
                a, b = strip(lines), strip(base)
                diff = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
                problems.append("trace differs from the run without a server at line %d: %r vs %r"
                                % (diff, a[diff] if diff < len(a) else None, b[diff] if diff < len(b) else None))
    finally:
        if server:
            server.close()
    if problems:
        print("FAILED: %s" % args.script)
        for pr in problems:
            print("  " + pr)
        print("--- trace (%s) ---" % work)
        print("\n".join(lines[:400]))
        return 1
    # A failed run's folder stays for a look (its path is printed above); a passed one goes.
    shutil.rmtree(work, ignore_errors=True)
    print("ok: %s (%d trace lines)" % (args.script, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
