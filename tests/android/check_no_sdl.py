#!/usr/bin/env python3
"""Fails when the Android library needs SDL: a shared SDL library in what ldd resolves for it, or an
SDL, SDL_image or SDL_mixer function linked into it or left for the loader to find."""

import re
import subprocess
import sys

library = sys.argv[1]
problems = []
ldd = subprocess.run(["ldd", library], stdout=subprocess.PIPE, text=True, check=True).stdout
problems += ["ldd: " + line.strip() for line in ldd.splitlines() if re.search(r"sdl", line, re.I)]
symbols = subprocess.run(["nm", "-D", library], stdout=subprocess.PIPE, text=True, check=True).stdout
problems += ["symbol: " + line.strip() for line in symbols.splitlines()
             if re.search(r"\s(SDL|IMG|Mix)_\w+$", line)]
if "libc.so" not in ldd or not symbols:
    problems.append("ldd or nm read nothing from %s" % library)
if problems:
    print("\n".join(problems[:40]))
    sys.exit(1)
print("no SDL in", library)
