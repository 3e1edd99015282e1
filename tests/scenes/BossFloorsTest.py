#!/usr/bin/env python3
"""The boss floors played as a player would, headless. From `--floor 10` (the dragon),
`--floor 20` (the shield boss), on three seeds each, and `--floor 30` (the dragon with 15 hit
points) on one:
  - within the first two seconds the boss floor is there and its boss has found the player
    (the dragon's `hasTarget`, the shield boss's `targetLocked`);
  - the stage maker's `difficulty` from floor 20 is one more than from floor 10;
  - a steady player (a tap every 40 frames, nothing else) beats the boss and climbs out of the
    boss room (its next floor is 30 units over the room's floor, at y 30) within its first
    run (within 600 frames, 900 from floor 30), never past a living boss.

    BossFloorsTest.py SKYCLIMB
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

FRAMES_AT = {10: 600, 20: 600, 30: 900}
EARLY = 120
EVERY = 60
SEEDS = (1, 2, 3)
ROOM_TOP = 30


def play(binary, folder, floor, seed):
    name = f"f{floor}s{seed}"
    taps, log = os.path.join(folder, "taps.txt"), os.path.join(folder, name + ".log")
    frames = FRAMES_AT[floor]
    dumps = {f: os.path.join(folder, f"{name}_{f}.json") for f in range(EVERY, frames + 1, EVERY)}
    args = [binary, "--headless", "--play", "--floor", str(floor), "--seed", str(seed), "--frames", str(frames),
            "--data-dir", os.path.join(folder, name), "--input", taps, "--log", log]
    for frame, path in dumps.items():
        args += ["--dump", f"{frame}:{path}"]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        return name, [f"exit code {run.returncode}: {run.stdout[-1500:]}"], None
    # The first run lasts until the scene is loaded again (after a game over).
    with open(log) as f:
        loads = [int(line[1:line.index("]")]) for line in f if 'scene "levelScene" loaded' in line]
    end = loads[1] if len(loads) > 1 else frames + 1
    problems, difficulty, left = [], None, None
    for frame, path in dumps.items():
        if frame >= end:
            break
        with open(path) as f:
            state = json.load(f)
        pc = next(o for o in state["objects"] if o["name"] == "pc")
        boss = state["state"].get("DragonBoss") or state["state"].get("AutoDefense")
        if frame == EARLY:
            difficulty = state["state"]["stageMaker"]["difficulty"]
            if not boss or not (boss.get("hasTarget") or boss.get("targetLocked")):
                problems.append(f"no boss has found the player by frame {EARLY}: {boss}")
        if pc["position"][1] > ROOM_TOP:
            if boss and not boss["dead"]:
                problems.append(f"the knight left the room at frame {frame} past a living boss")
            left = frame
            break
    if left is None:
        problems.append(f"the knight never left the boss room (first run ended at frame {end})")
    return name, problems, difficulty


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="bosses-") as folder:
        with open(os.path.join(folder, "taps.txt"), "w") as f:
            f.writelines(f"{frame} tap 360 700\n" for frame in range(20, max(FRAMES_AT.values()), 40))
        jobs = [(floor, seed) for floor in FRAMES_AT for seed in (SEEDS if floor < 30 else SEEDS[:1])]
        with concurrent.futures.ThreadPoolExecutor(min(2, os.cpu_count() or 1)) as pool:
            results = list(pool.map(lambda job: play(binary, folder, *job), jobs))
    failed = False
    difficulty = {}
    for (floor, seed), (name, problems, level) in zip(jobs, results):
        difficulty.setdefault(floor, set()).add(level)
        for p in problems:
            print(f"{name}: {p}")
            failed = True
    if difficulty[20] != {d + 1 for d in difficulty[10]} or len(difficulty[10]) != 1:
        print(f"difficulty from floor 10: {difficulty[10]}, from floor 20: {difficulty[20]}")
        failed = True
    print("FAILED" if failed else f"both bosses found, beaten and left on seeds {SEEDS}; difficulty {difficulty}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
