#!/usr/bin/env python3
"""The engine's Java side (android/) against the native library, without the Android SDK:
  1. it compiles with javac against our compile-only stub of the Android API (android/stub);
  2. every native it declares is exported by libvelmora.so, and every JNI export is declared there;
  3. the JVM test's stand-ins of classes with natives declare the same natives as the real ones;
  4. every static method the core calls (host shell, message box, GameSound, GameMusic) exists in
     the real classes with the signature the core uses.
Usage: check_java_side.py JAVAC JAVAP LIBRARY SOURCE_DIR"""

import os
import re
import subprocess
import sys
import tempfile

javac, javap, library, root = sys.argv[1:5]
app = os.path.join(root, "android/app/src/main/java")
stub = os.path.join(root, "android/stub/src")
standins = os.path.join(root, "tests/android/java")
problems = []


def java_files(folder):
    return sorted(os.path.join(d, f) for d, _, fs in os.walk(folder) for f in fs if f.endswith(".java"))


classes = tempfile.mkdtemp(prefix="velmora-java-side-")
compiled = subprocess.run([javac, "--release", "11", "-Xlint:all", "-Werror", "-d", classes] +
                          java_files(stub) + java_files(app), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)
if compiled.returncode != 0:
    problems.append("android/ does not compile against the stub:\n" + compiled.stdout)


def natives(folder):
    """{(class path, method)} of the native methods declared under folder."""
    found = set()
    for path in java_files(folder):
        text = open(path, encoding="utf-8").read()
        package = re.search(r"^package ([\w.]+);", text, re.M)
        cls = (package.group(1) + "." if package else "") + os.path.basename(path)[:-5]
        found |= {(cls, m) for m in re.findall(r"\bnative\s+[\w\[\]]+\s+(\w+)\s*\(", text)}
    return found


def mangled(cls, method):
    def part(s):
        return s.replace("_", "_1")
    return "Java_" + "_".join(part(p) for p in cls.split(".")) + "_" + part(method)


declared = natives(app)
exports = set(re.findall(r"\s(Java_\w+)$", subprocess.run(["nm", "-D", "--defined-only", library],
                                                          stdout=subprocess.PIPE, text=True).stdout, re.M))
if len(declared) < 10 or not exports:
    problems.append("found too little to check: %d natives, %d exports" % (len(declared), len(exports)))
for cls, method in sorted(declared):
    if mangled(cls, method) not in exports:
        problems.append("%s.%s is declared native but libvelmora.so does not export %s" %
                        (cls, method, mangled(cls, method)))
for export in sorted(exports - {mangled(c, m) for c, m in declared}):
    problems.append("libvelmora.so exports %s, which no class under android/ declares" % export)
# A stand-in of a class with natives (HostJniBridge) declares the same natives as the real class.
standin_natives = {n for n in natives(standins) if not n[0].startswith("velmoratest.")}
standin_classes = {c for c, _ in standin_natives}
for n in sorted(standin_natives ^ {n for n in declared if n[0] in standin_classes}):
    side = "the test stand-ins" if n in standin_natives else "android/"
    problems.append("only %s declare native %s.%s: keep tests/android/java and android/ alike" % ((side,) + n))

# What the core calls on the Java side, read from its sources.
source = lambda p: open(os.path.join(root, p), encoding="utf-8").read()
shell = source("shared/HostShell.h")
constants = dict(re.findall(r'constexpr const char\* (\w+) = "([^"]+)";', shell))
calls = set()
for cls, names, sig in re.findall(r'\bcall(?:WithFlag)?\(host_java::(\w+), ([^,]+), host_java::(\w+)',
                                  source("shared/demoClass.cpp")):
    for name in re.findall(r'"(\w+)"', names):
        calls.add((constants[cls], name, constants[sig]))
for m in re.finditer(r'GetStaticMethodID\(cls\.get\(\), "(\w+)", "([^"]+)"\)', source("hosts/android/AndroidMessageBox.cpp")):
    calls.add((constants["kEngineActivity"], m.group(1), m.group(2)))
audio = source("engine/platform/jni/JniAudio.h")
audio_classes = dict(re.findall(r'constexpr const char\* (k\w+Class) = "([^"]+)";', audio))
for block, cls in (("SoundMethods", "kSoundClass"), ("MusicMethods", "kMusicClass")):
    body = re.search(r"struct %s \{(.*?)\n    \};" % block, audio, re.S).group(1)
    calls |= {(audio_classes[cls], n, s) for n, s in re.findall(r'Method \w+\{"(\w+)", "([^"]+)"\}', body)}
if len(calls) < 20:
    problems.append("found only %d calls of the core into Java: the source patterns changed" % len(calls))
signatures = {}
for cls in sorted({c for c, _, _ in calls}):
    listing = subprocess.run([javap, "-s", "-cp", classes, cls.replace("/", ".")], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True).stdout
    signatures[cls] = set(re.findall(r"static .*?(\w+)\(.*\);\n\s+descriptor: (\S+)", listing))
for cls, name, sig in sorted(calls):
    if (name, sig) not in signatures.get(cls, set()):
        problems.append("the core calls static %s.%s%s, which android/ does not have" % (cls, name, sig))

if problems:
    print("\n".join(problems))
    sys.exit(1)
print("android/ compiles; %d natives and %d calls into Java match" % (len(declared), len(calls)))
