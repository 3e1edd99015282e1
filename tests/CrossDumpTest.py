#!/usr/bin/env python3
"""tools/cross_dump.py, the comparison of two builds' state dumps, on the build under test:
the build against itself agrees dump for dump (a seeded headless session repeats exactly, with
cannons, deaths and "Again"), and a second run that plays differently (its tower started five floors up)
is caught at the first dump that differs, with the field that differs named.

    CrossDumpTest.py SKYCLIMB
"""
import os
import re
import subprocess
import sys

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "cross_dump.py")


def cross(binary, *extra):
    p = subprocess.run([sys.executable, TOOL, binary, binary, "--frames", "900", "--every", "100", "--play", *extra],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return p.returncode, p.stdout


def main():
    binary = sys.argv[1]
    faults = []
    code, out = cross(binary, "--seed", "4")
    print(out, end="")
    if code != 0 or "9 dumps identical" not in out:
        faults.append(f"the build against itself: exit {code}")
    code, out = cross(binary, "--seed", "4", "--b-extra", "--floor 5")
    print(out, end="")
    if code != 1 or not re.search(r"went apart at frame \d+", out) or "$." not in out:
        faults.append(f"a differing second run: exit {code}, no frame and field named")
    for f in faults:
        print("FAIL:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
