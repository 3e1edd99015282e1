#!/usr/bin/env python3
"""The simulation takes its transcendental maths from DetMath (src/platform/math/DetMath.h), not
from the C library, whose results differ between builds: no file under src/ calls std::sin,
std::atan2, sinf, fmod and the like, except the few whose results never reach the state (the
sound, and the SDL back-end's sprite angles), listed below with why.

    DetMathUseTest.py ROOT
"""
import os
import re
import sys

CALL = re.compile(r'\b(?:std::)?(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|'
                  r'log1p|pow|fmod|hypot|cbrt|sincos)(f|l)?\s*\(')
ALLOWED = {
    "src/presentation/SfxSynth.cpp": "sound samples: never in the state",
    "src/platform/audio/AudioMixer.cpp": "sound mixing: never in the state",
    "src/platform/render/SdlGraphics.cpp": "the SDL back-end's drawing angles: pixels only",
}


def calls_in(line):
    """The C library maths calls on one line of code (comments left out)."""
    code = line.split("//")[0]
    calls = []
    for m in CALL.finditer(code):
        if not m.group(0).startswith("std::") and code[:m.start()].rstrip().endswith(("::", ".", "->")):
            continue  # a member, or another namespace's function of that name
        calls.append(m.group(0))
    return calls


def offenders(root):
    found = []
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            if rel in ALLOWED or rel.startswith("src/platform/math/DetMath"):
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if calls_in(line):
                        found.append(f"{rel}:{number}: {line.strip()}")
    return found


def main():
    # The pattern itself must catch what it is for, and leave DetMath's own calls alone.
    for probe, caught in [("float s = std::sin(a);", True), ("x = atan2f(y, x);", True), ("d = std::fmod(t, 2.0);", True),
                          ("k = 1 - exp(-t);", True), ("DetMath::Sin(a);", False), ("v.pow(2);", False),
                          ("cosine(v);", False), ("// std::sin(a) was here", False)]:
        if bool(calls_in(probe)) != caught:
            print(f"FAIL: the check misreads {probe!r}")
            return 1
    found = offenders(sys.argv[1])
    for line in found:
        print(f"{line}\n    a C library maths call: use DetMath (platform/math/DetMath.h), or, if its result"
              f" can never reach the simulation's state, add the file to ALLOWED in {__file__} with why")
    if not found:
        print(f"no C library maths in src/ outside DetMath and {len(ALLOWED)} files that never reach the state")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
