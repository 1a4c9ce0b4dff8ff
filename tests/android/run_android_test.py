#!/usr/bin/env python3
"""Compiles the Java stand-ins, runs AndroidLibraryTest in a real JVM on libvelmora.so and checks,
besides the Java side's own checks, the core's log lines for the host callbacks."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

javac, java, library, sources, preload = sys.argv[1:6]
work = tempfile.mkdtemp(prefix="velmora-android-")
classes = os.path.join(work, "classes")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from java_sources import java_sources  # noqa: E402
subprocess.run([javac, "--release", "17", "-d", classes] + java_sources(sources), check=True)

# The callbacks' log lines below are debug level: the library shows them when asked to.
env = dict(os.environ, VELMORA_LOG_LEVEL="debug")
if preload:
    # A sanitizer build: its runtime must be loaded before the JVM's own libraries.
    env["LD_PRELOAD"] = preload
    env["ASAN_OPTIONS"] = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
data = os.path.join(work, "data")
proc = subprocess.run([java, "-Xcheck:jni", "-cp", classes, "AndroidLibraryTest", library, data],
                      env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
out, err = proc.stdout.decode(errors="replace"), proc.stderr.decode(errors="replace")
print(out)
problems = []
if proc.returncode != 0 or "PASS" not in out:
    problems.append("Java side failed (exit %d)" % proc.returncode)
# The callbacks' log lines, in order: good texts applied, bad ones ignored with nothing changed.
expected = ["85 View Scale", "-50 View Scale", "ScaleMyView ignored: '' ", "ScaleMyView ignored: 'abc' ",
            "-50 View Scale", "ScaleMyView ignored: '99999999999' ", "ScaleMyView ignored: '(null)' ",
            "0 View Scale", "Sharing Done"]
pos = 0
for line in expected:
    at = err.find(line, pos)
    if at < 0:
        problems.append("log line missing (in order): %r" % line)
    else:
        pos = at + len(line)
if re.search(r"WARNING in native method|FATAL ERROR in native method", err):
    problems.append("-Xcheck:jni complained")
if problems:
    print("\n".join(problems))
    print("--- stderr ---\n" + err[-6000:])
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)  # a failed run's folder stays for a look
