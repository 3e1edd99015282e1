#!/usr/bin/env python3
"""Peak memory of the whole process (the kernel's ru_maxrss of the exited game), headless and in
windows of 720x1280 and 1440x2560, on the menu and in a run, against the goals.

Run it under a display large enough for the big window, e.g.
  xvfb-run -a -s "-screen 0 1440x2560x24" python3 bench/memory_figures.py build/skyclimb
Each case runs RUNS times on a data folder past its first run; the table gives the least and
the most seen (the sound device opens on its own thread, so what is alive at the peak can vary
from run to run)."""
import os
import subprocess
import sys
import tempfile

RUNS = 3
CASES = [  # name, window size (None: headless), extra arguments, frames, goal in MB
    ("headless, menu", None, [], 600, 32),
    ("headless, run (--play)", None, ["--play"], 600, 32),
    ("720x1280 window, menu", "720x1280", [], 300, 40),
    ("720x1280 window, run (--play)", "720x1280", ["--play"], 300, 40),
    ("1440x2560 window, menu", "1440x2560", [], 300, 48),
    ("1440x2560 window, run (--play)", "1440x2560", ["--play"], 300, 48),
]


def peak_mb(binary, data, size, args, frames):
    env = dict(os.environ)
    env.pop("SKYCLIMB_WINDOW_SIZE", None)
    command = [binary, "--data-dir", data, "--frames", str(frames), *args]
    if size:
        env["SKYCLIMB_WINDOW_SIZE"] = size
    else:
        command.insert(1, "--headless")
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(proc.pid, 0)
    return usage.ru_maxrss / 1024


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/skyclimb"
    data = os.path.join(tempfile.mkdtemp(prefix="skyclimb-memory-"), "data")
    peak_mb(binary, data, None, [], 30)  # the first run makes the data folder
    print("| Case | Peak memory (least–most of %d) | Goal |" % RUNS)
    print("|---|---|---|")
    for name, size, args, frames, goal in CASES:
        if size and not os.environ.get("DISPLAY"):
            print(f"| {name} | no display | {goal} MB |")
            continue
        seen = sorted(peak_mb(binary, data, size, args, frames) for _ in range(RUNS))
        print(f"| {name} | {seen[0]:.1f}–{seen[-1]:.1f} MB | {goal} MB |")


if __name__ == "__main__":
    main()
