#!/usr/bin/env python3
"""What the tower holds, played as a player would: ten seeds, each played headless from floor 6
in two steady rhythms (a jump and a boost every 45 frames, which climbs fast and high, and a
plain jump every 90 frames, slow enough for a floor cannon to live the 4 s to its first shot
before the sweeper takes its floor), dumped every 240 frames. Every run must end cleanly, and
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
    # the water floor, from floor 15
    "HazardFillerWeightless", "sharkSpawn",
}


# The rhythms: (name, frames between jumps, frames from a jump to its boost or None).
RHYTHMS = [("boost45", 45, 15), ("jump90", 90, None)]


def script(path, every, boost):
    with open(path, "w") as f:
        for frame in range(30, FRAMES, every):
            f.write(f"{frame} tap 360 700\n")
            if boost:
                f.write(f"{frame + boost} tap 360 700\n")


def play(binary, folder, seed, rhythm, taps):
    run_name = f"s{seed}_{rhythm}"
    dumps = [(f, os.path.join(folder, f"{run_name}_{f}.json")) for f in range(DUMP_EVERY, FRAMES + 1, DUMP_EVERY)]
    args = [binary, "--headless", "--play", "--floor", "6", "--frames", str(FRAMES), "--seed", str(seed),
            "--data-dir", os.path.join(folder, f"data_{run_name}"), "--input", taps]
    for frame, path in dumps:
        args += ["--dump", f"{frame}:{path}"]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    seen = set()
    for _, path in dumps:
        if os.path.exists(path):
            with open(path) as f:
                for obj in json.load(f)["objects"]:
                    seen.update(obj["components"])
    return run_name, run.returncode, run.stdout[-2000:], seen


def main():
    binary = sys.argv[1]
    seeds = range(1, 1 + (int(sys.argv[2]) if len(sys.argv) > 2 else 10))
    with tempfile.TemporaryDirectory(prefix="tower-") as folder:
        runs = []
        for rhythm, every, boost in RHYTHMS:
            taps = os.path.join(folder, f"taps_{rhythm}.txt")
            script(taps, every, boost)
            runs += [(seed, rhythm, taps) for seed in seeds]
        seen, failed = set(), False
        workers = min(4, os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            for name, code, output, classes in pool.map(lambda r: play(binary, folder, *r), runs):
                if code != 0:
                    failed = True
                    print(f"{name}: exit code {code}\n{output}")
                seen |= classes
    missing = sorted(EXPECTED - seen)
    if missing:
        print("never seen in the tower: " + ", ".join(missing))
    if failed or missing:
        return 1
    print(f"{len(seeds)} seeds in {len(RHYTHMS)} rhythms ended cleanly; all {len(EXPECTED)} classes seen")
    return 0


if __name__ == "__main__":
    sys.exit(main())
