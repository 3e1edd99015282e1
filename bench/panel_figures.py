#!/usr/bin/env python3
"""CPU a frame of the whole process while a panel is held, against a climb, in a window.

Each case runs the game for FRAMES frames (start-up included, as a player runs it) and takes
the user + system time of the exited process from the kernel: a climb without a tap, the
game-over panel held (the player killed at frame 60), the pause panel, the main menu, the
heroes shop and the coin store. Every case runs REPEATS times, pinned to one core, and the
least and most are printed (the machine may be shared).

Run it under a display, e.g.
  xvfb-run -a -s "-screen 0 720x1280x24" python3 bench/panel_figures.py build/skyclimb [CORE] [REPEATS] [SIZE]
BINARY may be several, comma-separated (a build before and after a change): their runs are
interleaved, so both meet the same load.
SIZE (default 720x1280) is the window's; SDL_VIDEODRIVER=dummy runs it without one (headless
frames are drawn the same way, into an off-screen frame)."""
import os
import sqlite3
import subprocess
import sys
import tempfile

FRAMES = 1200  # twenty seconds at 60 frames a second
PAST_GATE = {"ageEntered": 1, "userAge": 21, "consent": 1, "coins": 60, "highscore": 3}
# name, --play or not, the input script
CASES = [
    ("a climb, no tap", True, ""),
    ("the game-over panel held", True, "60 kill\n"),
    ("the pause panel held", True, "40 click PauseButton\n"),
    ("the main menu", False, ""),
    ("the heroes shop", False, "200 click ShopButton\n"),
    ("the coin store", False, "200 click StoreButton\n"),
]


def data_folder(work, name):
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES(?, ?)", PAST_GATE.items())
    db.commit()
    db.close()
    return folder


def cpu_ms_a_frame(binary, core, size, work, name, play, script):
    data = data_folder(work, name.replace(" ", "_").replace(",", ""))
    path = os.path.join(work, "input.txt")
    with open(path, "w") as f:
        f.write(script)
    env = dict(os.environ)
    env["SKYCLIMB_WINDOW_SIZE"] = size
    args = ["taskset", "-c", str(core), binary, "--data-dir", data, "--seed", "3", "--frames", str(FRAMES),
            "--input", path, "--log", os.path.join(work, "log.txt")]
    if play:
        args.append("--play")
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{name}: the game exited with {os.waitstatus_to_exitcode(status)}")
    return (usage.ru_utime + usage.ru_stime) * 1000 / FRAMES


def main():
    binaries = (sys.argv[1] if len(sys.argv) > 1 else "build/skyclimb").split(",")
    core = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    size = sys.argv[4] if len(sys.argv) > 4 else "720x1280"
    work = tempfile.mkdtemp(prefix="skyclimb-panels-")
    figures = {(binary, name): [] for binary in binaries for name, _, _ in CASES}
    for _ in range(repeats):  # the cases interleaved, so a busy spell of the machine falls on all of them
        for name, play, script in CASES:
            for binary in binaries:
                figures[(binary, name)].append(cpu_ms_a_frame(binary, core, size, work, name, play, script))
    print(f"| {size} window, {FRAMES} frames, CPU a frame (whole process, {repeats} runs, least–most) | "
          + " | ".join(binaries) + " |")
    print("|---|" + "---|" * len(binaries))
    for name, _, _ in CASES:
        cells = [f"{min(figures[(b, name)]):.2f}–{max(figures[(b, name)]):.2f} ms" for b in binaries]
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
