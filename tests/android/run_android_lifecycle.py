#!/usr/bin/env python3
"""The Android library's lifecycle on a real GL ES context (AndroidLifecycleTest.java) against
velmora-headless playing the same script: the pictures (compared by the Java side), the sounds
(same files, order and loops), the language index of each host code (the desktop table, through the
headless host's locale), and the log lines of the bad input.

Usage: run_android_lifecycle.py JAVAC JAVA LIBRARY EGL_HELPER HEADLESS ASSETS SOURCES PRELOAD PICTURE_DIFF
(PICTURE_DIFF: velmora-picture-diff, which holds two renderers' pictures to their tolerance.)"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

javac, java, library, egl_helper, headless, assets, sources, preload, picture_diff = sys.argv[1:10]
here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "lifecycle.script")
work = tempfile.mkdtemp(prefix="velmora-android-lifecycle-")
problems = []

env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def headless_run(args, extra_env=None):
    run_env = dict(env, **(extra_env or {}))
    return subprocess.run([headless] + args, env=run_env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, errors="replace", timeout=300)


# The headless side: the same script on the software renderer, seeded as the library's random source
# starts unseeded (std::mt19937's default seed), loops in the trace.
shots = os.path.join(work, "headless")
trace = os.path.join(work, "headless.trace")
run = headless_run(["--device", "768x1024", "--seed", "5489", "--assets", assets, "--assets-only",
                    "--script", script, "--screenshots", shots, "--trace", trace, "--trace-loops"],
                   {"LC_ALL": "en_GB.UTF-8"})
if run.returncode != 0:
    problems.append("velmora-headless failed (exit %d): %s" % (run.returncode, run.stderr[-2000:]))

classes = os.path.join(work, "classes")
sys.path.insert(0, here)
from java_sources import java_sources  # noqa: E402
subprocess.run([javac, "--release", "17", "-d", classes] + java_sources(sources), check=True)
java_env = dict(env, LC_ALL="C.UTF-8")
if preload:
    java_env["LD_PRELOAD"] = preload
    java_env["ASAN_OPTIONS"] = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
out_dir = os.path.join(work, "jvm")
proc = subprocess.run([java, "-Xcheck:jni", "-Djava.awt.headless=true", "-cp", classes, "AndroidLifecycleTest",
                       library, egl_helper, out_dir, assets, script],
                      env=java_env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
out, err = proc.stdout.decode(errors="replace"), proc.stderr.decode(errors="replace")
print(out)
if proc.returncode != 0 or "PASS" not in out:
    problems.append("Java side failed (exit %d)" % proc.returncode)
if re.search(r"WARNING in native method|FATAL ERROR in native method", err):
    problems.append("-Xcheck:jni complained")


# Pictures: each headless screenshot against what GL showed at that moment.
names = sorted(os.listdir(shots)) if os.path.isdir(shots) else []
if len(names) < 5:
    problems.append("the headless run took %d screenshots, expected 5" % len(names))
for name in names:
    mine = os.path.join(out_dir, "gles-" + name)
    if not os.path.exists(mine):
        problems.append("no GL picture for " + name)
    else:
        diff = subprocess.run([picture_diff, os.path.join(shots, name), mine, "--map",
                               os.path.join(out_dir, "differences-" + name)],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        print(name + ": " + diff.stdout.strip())
        if diff.returncode != 0:
            problems.append("%s: the GL ES picture is not the headless one: %s" % (name, diff.stdout.strip()))


def normalised_headless_audio(path):
    """The trace's audio lines as the Java side sees them: ids become their files, and calls on ids
    the engine has stopped (stop, or stop all) reach no Java call."""
    lines, files, live = [], {}, set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\n").split(" ", 1)[1] if " " in raw else ""
            m = re.match(r"effect play (.*) id=(\d+)( loop)?$", line)
            if m:
                files[m.group(2)] = m.group(1)
                live.add(m.group(2))
                lines.append("effect play " + m.group(1) + (m.group(3) or ""))
                continue
            m = re.match(r"effect (stop|pause|resume) id=(\d+)$", line)
            if m:
                if m.group(2) in live:
                    lines.append("effect %s %s" % (m.group(1), files[m.group(2)]))
                    if m.group(1) == "stop":
                        live.discard(m.group(2))
                continue
            if line == "effect stopall":
                live.clear()
            m = re.match(r"(music|effect) volume (.*)$", line)
            if m:
                lines.append("%s volume %g" % (m.group(1), float(m.group(2))))
            elif re.match(r"(music|effect) ", line):
                lines.append(line)
    return lines


def normalised_java_audio(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            m = re.match(r"(music|effect) volume (.*)$", line)
            lines.append("%s volume %g" % (m.group(1), float(m.group(2))) if m else line)
    return lines


java_audio = os.path.join(out_dir, "audio.txt")
if os.path.exists(trace) and os.path.exists(java_audio):
    expected, got = normalised_headless_audio(trace), normalised_java_audio(java_audio)
    if not expected:
        problems.append("the headless run played no sound: the comparison would prove nothing")
    if got != expected:
        problems.append("sounds differ:\n  headless: %s\n  java:     %s" % (expected, got))
    else:
        print("ok %d sounds, as headless" % len(got))
else:
    problems.append("no audio to compare")

# Languages: each code the Java side set, against the desktop table through the headless locale
# (null reads as "", a lone surrogate as U+FFFD).
launched = re.findall(r'nativeInit: launched at 480x800, language "(.*?)": LanguageID=(\d+)', err)
codes = ["pt-BR", "zh", "", "", "\ufffdx"]
if len(launched) < len(codes):
    problems.append("language launches missing: %s" % launched)
for code, (said, index) in zip(codes, launched):
    desktop = headless_run([], {"LC_ALL": code, "LANG": code, "LC_MESSAGES": ""})
    m = re.search(r"LanguageID=(\d+)", desktop.stdout)
    if said != code or not m or m.group(1) != index:
        problems.append("language %r: the library says %s (%r), the desktop table %s" %
                        (code, index, said, m.group(1) if m else "nothing"))

# The new context: every texture and render target rebuilt, none lost, none twice.
held = re.findall(r"GL ES holds (\d+) textures, (\d+) render targets \((before|after) the new surface\)", err)
if len(held) != 2 or held[0][:2] != held[1][:2] or held[0][0] == "0":
    problems.append("textures and render targets across the new context: %s" % held)
else:
    print("ok %s textures and %s render targets before and after the new context" % held[0][:2])

# Bad input: each said once, none fatal.
for line, times in [("nativeRender before nativeInit: nothing to draw", 1),
                    # the launches with no context current: five languages, four asset folders
                    ("nativeInit: no usable GL ES context; drawing nothing", 9),
                    ("nativeInit ignored: surface 0x0", 1),
                    ("nativeSetLanguage ignored: call it before the first nativeInit", 1),
                    ('assets: folder "%s/no-such-folder" not found' % out_dir, 1),
                    ('assets: folder "%s/empty-assets" is empty' % out_dir, 1),
                    ('assets: folder "/tmp/\ufffdbroken" not found', 1),
                    ("assets: no asset folder given (nativeSetAssetFolder); pictures and sounds are missing", 1)]:
    if err.count(line) != times:
        problems.append("log line %r: %d times, expected %d" % (line, err.count(line), times))

if problems:
    print("\n".join(problems))
    print("--- stderr ---\n" + err[-6000:])
    print("kept for a look:", work)
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True) if not os.environ.get("VELMORA_KEEP") else print("kept:", work)
