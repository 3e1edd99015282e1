#!/usr/bin/env python3
"""The fairness sweep: the climbing bot (climb_bot.py) on many seeds from a fresh install,
each run watched for what a player must never meet, and the bot's figures.

    fair_sweep.py SKYCLIMB [--seeds 1-20] [--target FLOORS] [--frames N] [--jobs J]

Checked on every frame of every run, from the agent line only:
- seen: what killed the knight (the player's `killer`) was in view, and not wholly under the
  run's interface (`hudMin`/`hudMax`), for at least 0.3 s (18 frames) before the death, or it
  was born next to a tell (`warnings`: a dragon's fire, a cannon's glow, a valkyrie's spark)
  that had shown for that long; a fall out of the bottom of the view is the player's own and
  is not checked;
- stands: the knight never stays still out of water and out of a cannon for half a second
  without being able to jump (not `grounded`, no vertical speed), which is standing on
  something that does not count as ground;
- bosses: every boss floor the knight climbs past was met (the knight was inside its room
  before it was above it);
- built: the knight's head is never above the tower's top (`stage.top`): no throw or boost
  carries it past a floor that was not built.
A check whose field the game does not write (an older build) is not made.

Prints one line per seed, then the share of seeds past floors 10, 20, 30 and 50 (counted by
the boss floors the knight climbed out of: every tenth floor is one) and the causes of death;
exit code 1 when any check failed.
"""
import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import climb_bot  # noqa: E402

SEEN_FRAMES = 18     # 0.3 s at 60 frames a second
STILL_FRAMES = 30    # half a second standing without a jump
HEAD = 5.8           # the knight's height over its feet
ROOM = 26            # a boss room's inside, over its base (the lid's underside)
TELL_ROOM = 8        # how near a tell a shot is born for the tell to stand for it
TELL_FRAMES = 6      # ... and how soon after the tell went out


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        seeds += list(range(int(a), int(b or a) + 1))
    return seeds


class Watch:
    """Follows one run frame by frame and notes every fault it sees."""

    def __init__(self):
        self.faults = []
        self.streak = {}      # id -> frames in a row it was in view and uncovered
        self.kinds = {}       # id -> kind
        self.still = 0
        self.died = False
        self.cause = None
        self.bosses = {}      # boss floor base -> met
        self.passed = set()
        self.tells = {}       # tell key -> (frames in a row it showed, [x, y])
        self.recent = []      # the tells of the last frames (a shot shows a frame or two after it leaves)
        self.warned = set()   # ids born next to a tell shown long enough

    def tell_near(self, x, y):
        return any(n >= SEEN_FRAMES and abs(at[0] - x) < TELL_ROOM and abs(at[1] - y) < TELL_ROOM
                   for past in self.recent for n, at in past.values())

    def uncovered(self, box, view):
        hud_top = view["hudMax"][1] if "hudMax" in view else None
        v = view["view"]
        on = box[0] < v[2] and box[2] > v[0] and box[1] < v[3] and box[3] > v[1]
        return on and (hud_top is None or box[3] > hud_top)

    def __call__(self, view):
        p = view.get("player")
        if not p or not p["started"] or self.died:
            return
        frame = view["frame"]
        if p["dead"]:
            self.died = True
            killer = p.get("killer")
            fell = p["y"] + HEAD < view["view"][1]
            kind = self.kinds.get(killer, "something never seen")
            self.cause = "a fall" if fell else kind
            # A shot born and landing in one frame shows in no list: its tell was by the knight.
            if killer not in self.kinds and self.tell_near(p["x"], p["y"] + HEAD / 2):
                self.warned.add(killer)
            if killer and not fell and self.streak.get(killer, 0) < SEEN_FRAMES and killer not in self.warned:
                self.faults.append(f"frame {frame}: killed by {kind} (id {killer}) seen for "
                                   f"{self.streak.get(killer, 0)} frames only")
            return
        before, tells = self.tells, {}
        for key, value in view.get("warnings", {}).items():
            for sub, at in (value.items() if isinstance(value, dict) else [("", value)]):
                old = before.get(key + sub, (0, at))
                tells[key + sub] = (old[0] + 1, at)
        self.tells = tells
        self.recent = (self.recent + [tells])[-TELL_FRAMES:]
        items = view["enemies"] + view["hazards"]
        seen = set()
        for item in items:
            if item["id"] not in self.kinds:
                cx, cy = (item["box"][0] + item["box"][2]) / 2, (item["box"][1] + item["box"][3]) / 2
                if self.tell_near(cx, cy):
                    self.warned.add(item["id"])
            self.kinds[item["id"]] = item["kind"]
            if self.uncovered(item["box"], view):
                seen.add(item["id"])
        self.streak = {i: self.streak.get(i, 0) + 1 for i in seen}
        # Standing still without a jump.
        if (not p["grounded"] and not p["inWater"] and not p["inCannon"] and not p["paused"]
                and abs(p["vy"]) < 0.5):
            self.still += 1
            if self.still == STILL_FRAMES:
                self.faults.append(f"frame {frame}: stands at ({p['x']:.1f}, {p['y']:.1f}) unable to jump")
        else:
            self.still = 0
        # Boss floors: met before passed.
        for f in view["floors"]:
            if f["kind"].startswith("platformBoss"):
                base = f["y"]
                met = self.bosses.get(base, False) or base - 1 <= p["y"] <= base + ROOM
                self.bosses[base] = met
        for base, met in self.bosses.items():
            if p["y"] > base + ROOM + 2 and base not in self.passed:
                self.passed.add(base)
                if not met:
                    self.faults.append(f"frame {frame}: above the boss floor at {base:.0f} without meeting it")
        top = view.get("stage", {}).get("top")
        if top is not None and p["y"] + HEAD > top:
            self.faults.append(f"frame {frame}: head at {p['y'] + HEAD:.1f} over the tower's top {top:.1f}")


def run(binary, seed, target, frames):
    watch = Watch()
    floors, _, score, frame, how = climb_bot.play(binary, seed, target, frames, watch=watch)
    return seed, floors, score, frame, how, watch


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--target", type=int, default=51)
    parser.add_argument("--frames", type=int, default=12000)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    seeds = parse_seeds(args.seeds)
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda s: run(args.binary, s, args.target, args.frames), seeds))
    faults = 0
    causes = {}
    for seed, floors, score, frame, how, watch in results:
        print(f"seed {seed}: past floor {10 * len(watch.passed)} ({floors} floors by the bot's count, "
              f"score {score}, frame {frame}, {how})")
        for fault in watch.faults:
            print(f"  FAULT {fault}")
        faults += len(watch.faults)
        if watch.died:
            # What the bot saw nearest on its last frame alive, else what the game named.
            cause = how.split(" near ")[1].split(" at ")[0] if " near " in how else watch.cause
            causes[cause] = causes.get(cause, 0) + 1
    n = len(results)
    print("past floors " + ", ".join(
        f"{m}: {sum(1 for r in results if 10 * len(r[5].passed) >= m)}/{n}" for m in (10, 20, 30, 50)))
    print("deaths: " + (", ".join(f"{k} {v}" for k, v in sorted(causes.items(), key=lambda kv: -kv[1])) or "none"))
    print(f"{faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
