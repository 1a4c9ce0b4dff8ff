#!/usr/bin/env python3
"""Runs a test program that needs an X display in a virtual one, as the desktop window tests run the
host (same leak-check handling). Usage: xvfb_gtest.py PROGRAM [ARG...]"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_desktop_xvfb import run_in_xvfb  # noqa: E402


def main():
    returncode, out = run_in_xvfb(sys.argv[1:])
    print(out)
    return returncode


if __name__ == "__main__":
    sys.exit(main())
