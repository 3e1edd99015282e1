#!/usr/bin/env python3
"""What the tower holds, played as a player would: ten seeded headless runs from floor 6, a
jump and a boost every 45 frames, dumped every 240 frames. Every run must end cleanly, and
across them every enemy, hazard and prop class the climb's floors place must show up in the
dumps' `components` at least once.

    TowerContentsTest.py SKYCLIMB [SEEDS]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

FRAMES = 2400
DUMP_EVERY = 240
# The floors' fillers and props, and what they place.
EXPECTED = {
    # enemies
    "enemy1", "enemySpear", "npcImp", "spikeHazard", "flyingEnemy", "enemyPart", "npcValkyrie",
    "valkyrieBullet", "enemyCannon", "bullet",
    # fillers and props
    "HazardFiller", "HazardFillerLong", "PlatformShuffler", "longPlatformRandomizer", "RepeatableBrick",
    "SpikePlatform", "breakablePlatform", "donkeyCannon", "donkeyCannonSpawn", "platformDecorator",
    "spikeHazardSpawn", "rotate",
}


def script(path):
    with open(path, "w") as f:
        for frame in range(30, FRAMES, 45):
            f.write(f"{frame} tap 360 700\n{frame + 15} tap 360 700\n")


def play(binary, folder, seed, taps):
    dumps = [(f, os.path.join(folder, f"s{seed}_{f}.json")) for f in range(DUMP_EVERY, FRAMES + 1, DUMP_EVERY)]
    args = [binary, "--headless", "--play", "--floor", "6", "--frames", str(FRAMES), "--seed", str(seed),
            "--data-dir", os.path.join(folder, f"data{seed}"), "--input", taps]
    for frame, path in dumps:
        args += ["--dump", f"{frame}:{path}"]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    seen = set()
    for _, path in dumps:
        if os.path.exists(path):
            with open(path) as f:
                for obj in json.load(f)["objects"]:
                    seen.update(obj["components"])
    return seed, run.returncode, run.stdout[-2000:], seen


def main():
    binary = sys.argv[1]
    seeds = range(1, 1 + (int(sys.argv[2]) if len(sys.argv) > 2 else 10))
    with tempfile.TemporaryDirectory(prefix="tower-") as folder:
        taps = os.path.join(folder, "taps.txt")
        script(taps)
        seen, failed = set(), False
        workers = min(4, os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            for seed, code, output, classes in pool.map(lambda s: play(binary, folder, s, taps), seeds):
                if code != 0:
                    failed = True
                    print(f"seed {seed}: exit code {code}\n{output}")
                seen |= classes
    missing = sorted(EXPECTED - seen)
    if missing:
        print("never seen in the tower: " + ", ".join(missing))
    if failed or missing:
        return 1
    print(f"{len(seeds)} runs ended cleanly; all {len(EXPECTED)} classes seen")
    return 0


if __name__ == "__main__":
    sys.exit(main())
