"""The Java sources of the JVM tests: the stand-ins and the test classes (tests/android/java), the
engine's real GameRenderer (android/), and the compile-only stub of the Android API it refers to,
whose classes are only loaded, never called."""

import os


def java_sources(tests_java):
    root = os.path.abspath(os.path.join(tests_java, "..", "..", ".."))
    folders = [tests_java, os.path.join(root, "android", "stub", "src")]
    files = [os.path.join(d, f) for folder in folders for d, _, fs in os.walk(folder) for f in fs
             if f.endswith(".java")]
    return files + [os.path.join(root, "android/app/src/main/java/com/Corvane/velmora/engine/GameRenderer.java")]
