#!/usr/bin/env python3
"""Peak memory of the whole process (the kernel's ru_maxrss of the exited game), headless and in
windows of 720x1280 and 1440x2560, on the menu, in a run and over a longer tapping climb
(ten seconds, a tap every 45 frames: deaths and their game-over panels), against the goals.

Run it under a display large enough for the big window, e.g.
  xvfb-run -a -s "-screen 0 1440x2560x24" python3 bench/memory_figures.py build/skyclimb
Each case runs RUNS times (--runs N) on a data folder past its first run; the table gives the
least and the most seen (the sound device opens on its own thread, and a window's run takes
its seed from the clock, so what is alive at the peak can vary from run to run).

--mappings: each window case once more, /proc/PID/smaps read every 20 ms; the mappings at the
sample with the most resident memory, grouped (the window's shared-memory surface, the heap,
other anonymous memory by mapping, the program and its libraries)."""
import os
import re
import subprocess
import sys
import tempfile
import time

RUNS = 3
TAPS = "taps"  # stands for the tapping climb's input script, written at start
CASES = [  # name, window size (None: headless), extra arguments, frames, goal in MB
    ("headless, menu", None, [], 600, 32),
    ("headless, run (--play)", None, ["--play"], 600, 32),
    ("720x1280 window, menu", "720x1280", [], 300, 40),
    ("720x1280 window, run (--play)", "720x1280", ["--play"], 300, 40),
    ("720x1280 window, 10 s tapping climb", "720x1280", ["--play", "--input", TAPS], 600, 40),
    ("1440x2560 window, menu", "1440x2560", [], 300, 48),
    ("1440x2560 window, run (--play)", "1440x2560", ["--play"], 300, 48),
]


def start(binary, data, size, args, frames):
    env = dict(os.environ)
    env.pop("SKYCLIMB_WINDOW_SIZE", None)
    command = [binary, "--data-dir", data, "--frames", str(frames), *args]
    if size:
        env["SKYCLIMB_WINDOW_SIZE"] = size
    else:
        command.insert(1, "--headless")
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def peak_mb(binary, data, size, args, frames):
    proc = start(binary, data, size, args, frames)
    _, _, usage = os.wait4(proc.pid, 0)
    return usage.ru_maxrss / 1024


def mappings(pid):
    """(name, resident KB) of each mapping of the process."""
    out, name = [], None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split(None, 5)
                name = parts[5].strip() if len(parts) > 5 else ""
            elif line.startswith("Rss:"):
                out.append((name, int(line.split()[1])))
    return out


def mapping_table(binary, data, size, args, frames):
    proc = start(binary, data, size, args, frames)
    best, best_at, began = [], 0.0, time.monotonic()
    while proc.poll() is None:
        try:
            seen = mappings(proc.pid)
        except OSError:
            break
        if sum(kb for _, kb in seen) > sum(kb for _, kb in best):
            best, best_at = seen, time.monotonic() - began
        time.sleep(0.02)
    groups = {}
    for name, kb in best:
        if name.startswith("/SYSV"):
            key = "the window's surface (X shared memory)"
        elif name == "[heap]":
            key = "heap (malloc's main arena)"
        elif name.startswith("/"):
            key = "the program and its libraries (files)"
        else:
            key = "other anonymous memory"
        groups.setdefault(key, []).append(kb)
    rows = [f"  at {best_at:.2f} s, {sum(kb for _, kb in best) / 1024:.1f} MB resident:"]
    for key, kbs in sorted(groups.items(), key=lambda kv: -sum(kv[1])):
        big = sorted((kb for kb in kbs if kb >= 256), reverse=True)
        parts = f" (mappings of 0.25 MB or more: {', '.join(f'{kb / 1024:.1f}' for kb in big)})" if big and \
            key == "other anonymous memory" else ""
        rows.append(f"    {sum(kbs) / 1024:5.1f} MB  {key}{parts}")
    return "\n".join(rows)


def main():
    argv = sys.argv[1:]
    runs, want_mappings = RUNS, "--mappings" in argv
    if "--runs" in argv:
        i = argv.index("--runs")
        runs = int(argv[i + 1])
        del argv[i:i + 2]
    argv = [a for a in argv if a != "--mappings"]
    binary = argv[0] if argv else "build/skyclimb"
    work = tempfile.mkdtemp(prefix="skyclimb-memory-")
    data = os.path.join(work, "data")
    taps = os.path.join(work, "taps.txt")
    with open(taps, "w") as f:
        f.writelines(f"{frame} tap 360 900\n" for frame in range(45, 601, 45))
    peak_mb(binary, data, None, [], 30)  # the first run makes the data folder
    print("| Case | Peak memory (least–most of %d) | Goal |" % runs)
    print("|---|---|---|")
    tables = []
    for name, size, args, frames, goal in CASES:
        args = [taps if a == TAPS else a for a in args]
        if size and not os.environ.get("DISPLAY"):
            print(f"| {name} | no display | {goal} MB |")
            continue
        seen = sorted(peak_mb(binary, data, size, args, frames) for _ in range(runs))
        print(f"| {name} | {seen[0]:.1f}–{seen[-1]:.1f} MB | {goal} MB |")
        if want_mappings and size:
            tables.append(f"{name}\n{mapping_table(binary, data, size, args, frames)}")
    if tables:
        print()
        print("\n".join(tables))


if __name__ == "__main__":
    main()
