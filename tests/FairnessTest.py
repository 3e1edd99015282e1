#!/usr/bin/env python3
"""The fairness sweep's short version (tools/fair_sweep.py is the long run): the climbing bot
from a fresh install on 20 seeds, each watched on every frame for an unseen killer, a knight
standing without a jump, a boss floor skipped and a throw past the tower's top; and first the
watcher itself, on made-up frames, so that each check is seen to fail when it should.
Every check holds on every seed.

    FairnessTest.py SKYCLIMB [FRAMES]
"""
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import fair_sweep  # noqa: E402


UNSEEN_DEATHS = 0


def frame(n, y=0.0, vy=-1.0, grounded=False, dead=False, killer=0, items=(), floors=(), top=200.0, warnings=None):
    return {"frame": n, "view": [-25, y - 14, 25, y + 74], "hudMin": [-25, y - 14], "hudMax": [-25, y - 0.5],
            "stage": {"top": top}, "floors": list(floors), "enemies": [], "hazards": list(items),
            "warnings": warnings or {},
            "player": {"x": 0, "y": y, "vy": vy, "grounded": grounded, "dead": dead, "killer": killer,
                       "inWater": False, "inCannon": False, "paused": False, "started": True}}


def watcher_cases():
    """Each check of the watcher, once passing and once failing."""
    fire = {"id": 7, "kind": "fireBlock", "box": [-1, 10, 1, 12]}
    hidden = {"id": 7, "kind": "fireBlock", "box": [-1, -10, 1, -12 + 1]}  # under the band
    cases = {
        "a killer seen 0.3 s": ([frame(i, items=[fire]) for i in range(20)] + [frame(20, dead=True, killer=7)], 0),
        "a killer seen 0.1 s": ([frame(i) for i in range(14)] + [frame(i, items=[fire]) for i in range(14, 20)]
                                + [frame(20, dead=True, killer=7)], 1),
        "a killer under the interface": ([frame(i, items=[hidden]) for i in range(30)]
                                         + [frame(30, dead=True, killer=7)], 1),
        "a shot born at a tell shown 0.3 s": ([frame(i, warnings={"valkyrieReady": {"3": [0, 12]}}) for i in range(20)]
                                              + [frame(20 + i, items=[fire]) for i in range(3)]
                                              + [frame(23, dead=True, killer=7)], 0),
        "a shot born at a tell shown 0.1 s": ([frame(i, warnings={"valkyrieReady": {"3": [0, 12]}}) for i in range(6)]
                                              + [frame(6 + i, items=[fire]) for i in range(3)]
                                              + [frame(9, dead=True, killer=7)], 1),
        "standing on ground": ([frame(i, vy=0, grounded=True) for i in range(40)], 0),
        "standing without a jump": ([frame(i, vy=0) for i in range(40)], 1),
        "a boss floor met": ([frame(i, y=y, floors=[{"kind": "platformBossDragon", "y": 10}])
                              for i, y in enumerate([0, 12, 20, 45])], 0),
        "a boss floor skipped": ([frame(i, y=y, floors=[{"kind": "platformBossDragon", "y": 10}])
                                  for i, y in enumerate([0, 45])], 1),
        "a throw over the top": ([frame(0, y=50, top=52)], 1),
    }
    ok = True
    for name, (frames, faults) in cases.items():
        watch = fair_sweep.Watch()
        for f in frames:
            watch(f)
        if len(watch.faults) != faults:
            print(f"watcher, {name}: {len(watch.faults)} faults, expected {faults}: {watch.faults}")
            ok = False
    return ok


def main():
    binary = sys.argv[1]
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 1800
    ok = watcher_cases()
    with ThreadPoolExecutor(2) as pool:
        results = list(pool.map(lambda s: fair_sweep.run(binary, s, 999, frames), range(1, 21)))
    bosses = unseen = 0
    for seed, floors, _, frame_, how, watch in results:
        print(f"seed {seed}: past floor {10 * len(watch.passed)} ({how} at frame {frame_})")
        for fault in watch.faults:
            print(f"  FAULT {fault}")
            if " killed by " in fault:
                unseen += 1
            else:
                ok = False
        bosses += len(watch.passed)
    if unseen > UNSEEN_DEATHS:
        print(f"{unseen} deaths by a killer not seen coming, more than {UNSEEN_DEATHS}")
        ok = False
    if bosses == 0:
        print("no run climbed out of a boss floor: the boss check saw nothing")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
