#!/usr/bin/env python3
"""Measures the windowed game as a player runs it: start-up to the first non-black frame
(median of three starts on a data folder past its first run), frames a second over ten
seconds of a tapping climb, and the whole process's CPU (user + system time of every
thread, from the kernel's accounting of the exited process) and peak memory. Then the same
ten seconds holding the game-over panel (the player killed at frame 60, the panel up from
about frame 125), against ten seconds of a climb without a tap, in the window the game opens:
CPU a frame, whole process.

Run it under a display, e.g. xvfb-run -a -s "-screen 0 720x1280x24" python3 bench/window_figures.py build/skyclimb
Each case runs in a window of the size the game picks and in one resized to letterbox."""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

FRAMES = 600  # ten seconds at 60 frames a second
CASES = [("the window the game opens", None), ("a 720x900 window (bars left and right)", "720x900"),
         ("a 600x1200 window (bars top and bottom)", "600x1200")]


def run(binary, args, size, log):
    env = dict(os.environ)
    env.pop("SKYCLIMB_WINDOW_SIZE", None)
    if size:
        env["SKYCLIMB_WINDOW_SIZE"] = size
    started = time.monotonic()
    proc = subprocess.Popen([binary, *args, "--log", log], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, bufsize=1)
    # The game echoes each log line as it happens: the first frame's line arrives when that
    # frame has been shown, so its arrival times the start-up from outside, launch included.
    first = float("nan")
    for line in proc.stdout:
        if "first frame shown" in line and first != first:
            first = (time.monotonic() - started) * 1000
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - started
    proc.returncode = os.waitstatus_to_exitcode(status)
    with open(log) as f:
        text = f.read()
    return text, wall, usage, first


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/skyclimb"
    work = tempfile.mkdtemp(prefix="skyclimb-window-")
    data = os.path.join(work, "data")
    taps = os.path.join(work, "taps.txt")
    with open(taps, "w") as f:
        f.writelines(f"{frame} tap 360 900\n" for frame in range(45, FRAMES + 1, 45))
    log = os.path.join(work, "log.txt")
    run(binary, ["--data-dir", data, "--frames", "30"], None, log)  # the first run makes the data folder
    rows = []
    for name, size in CASES:
        starts = []
        for _ in range(3):
            _, _, _, first = run(binary, ["--data-dir", data, "--frames", "20"], size, log)
            starts.append(round(first))
        text, wall, usage, _ = run(binary, ["--data-dir", data, "--play", "--frames", str(FRAMES), "--input", taps],
                                size, log)
        m = re.search(r"window: (\d+) frames in ([\d.]+) s, ([\d.]+) a second", text)
        fps = float(m.group(3)) if m else float("nan")
        cpu = usage.ru_utime + usage.ru_stime
        driver = re.search(r"drawing with the (\S+) renderer", text)
        rows.append((name, statistics.median(starts), starts, fps, cpu / wall, usage.ru_maxrss / 1024,
                     driver.group(1) if driver else "?"))
    panel = os.path.join(work, "panel.txt")
    with open(panel, "w") as f:
        f.write("60 kill\n")
    idle = os.path.join(work, "idle.txt")
    open(idle, "w").close()
    held = []
    for name, script in (("a climb, no tap", idle), ("the game-over panel held", panel)):
        _, wall, usage, _ = run(binary, ["--data-dir", data, "--play", "--seed", "3", "--frames", str(FRAMES),
                                         "--input", script], None, log)
        cpu = usage.ru_utime + usage.ru_stime
        held.append((name, cpu * 1000 / FRAMES, cpu / wall))
    print("| Window | First non-black frame (median of 3) | Frames a second (10 s) | CPU, whole process | Peak memory | Renderer |")
    print("|---|---|---|---|---|---|")
    for name, median, starts, fps, cores, mb, driver in rows:
        print(f"| {name} | {median:.0f} ms ({', '.join(str(s) for s in starts)}) | {fps:.2f} | "
              f"{cores:.2f} cores | {mb:.1f} MB | {driver} |")
    print()
    print("| The game's window, 10 s of | CPU a frame, whole process | CPU |")
    print("|---|---|---|")
    for name, ms, cores in held:
        print(f"| {name} | {ms:.2f} ms | {cores:.2f} cores |")


if __name__ == "__main__":
    main()
