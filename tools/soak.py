#!/usr/bin/env python3
"""Seeded random-touch soaks of skyclimb's agent mode, with the game's invariants checked every frame.

    soak.py SKYCLIMB [--seeds N] [--first-seed S] [--minutes M | --frames F] [--jobs J] [--keep DIR]
    soak.py SKYCLIMB --seed S --frames F         (one seed again, e.g. to reproduce a failure)

Each seed plays one long headless session (`--headless --agent`) from its own data folder,
driven by a random player of its own (taps, drags, swipes, a second finger's tap while the first is down,
cancelled touches, clicks on whatever controls the screen offers, the "kill" aid, pauses and
resumes), with the desktop services' answers and the start (a fresh install, `--play`, or
`--play --floor N`) picked by the seed. The player only reads what the game wrote, so a seed
and a frame count give the same session again.

After every frame it checks: no position that is not a number, a run's score and floor number
never fall, the saved coins equal the coin ledger (the opening total plus what was picked up,
rewarded, bought and spent), at most one paid revive a run, the counted floors within their
limit, the floor objects and all objects under a bound, a run's panels (in-game interface,
pause, game over) only once a run has started. A process that does not exit 0, writes a
sanitizer report, or takes longer than --hang seconds for a frame fails too.

One line per seed (seed, frames, runs, the most objects and floor objects seen, the ledger's entries, result), then
`N seeds, X crashes, Y sanitizer reports, Z broken invariants`; the exit code is 1 on any failure.
A failing seed's command line, the lines it was sent (`input.txt`: feed them to the same command
to replay the session exactly) and its standard error are kept under --keep.
"""
import argparse
import json
import multiprocessing
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

W, H = 720, 1280
# The sandbox answers (docs/services.md, "The sandbox options"): each seed picks one of each.
SANDBOX = {
    "platform": ["android", "iphone", "amazon", "other"],
    "store": ["success", "failed", "deferred", "cancel"],
    "storeInit": ["success", "failed"],
    "ads": ["ready", "none"],
    "ad": ["finished", "skipped", "failed"],
    "signin": ["success", "failure"],
}
# Controls never clicked nor touched (within AVOID pixels of their centre): quitting would end
# the session early.
SKIPPED_CONTROLS = {"QuitButton"}
AVOID = 90
# How much likelier a control is picked than another: the ways coins come and go, so that a
# session buys, watches and revives now and then; an advert is mostly watched to its end.
WEIGHTS = {"StoreButton": 3, "VideoButton": 3, "ShopButton": 2, "PurchaseConfirm": 3, "PanelBackButton": 2,
           "ReviveCoinsButton": 2, "ReviveVideoButton": 2}
# Bounds a long session must stay within (a few times what a session normally reaches).
MAX_OBJECTS = 2500
# Counted floors the tower may stand past its limit while the knight's climb carries it up
# (the stage maker builds above the top of its flight: a cannon's throw, some seven floors).
AHEAD_OF_A_THROW = 7
MAX_FLOOR_OBJECTS = 30
# Panels that belong to a run: shown only once the character has started running for one.
RUN_PANELS = {"inGameUI", "pauseMenu", "respawnMenu"}
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|"
                       r"SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer)")


def session_args(seed):
    """The command line options of a seed: its sandbox answers and its start."""
    rng = random.Random(seed * 7919 + 1)
    # Half the time the default answer, so that the services work in most sessions.
    sandbox = ",".join(f"{key}={values[0] if rng.random() < 0.5 else rng.choice(values)}"
                       for key, values in SANDBOX.items())
    args = ["--seed", str(seed), "--sandbox", sandbox]
    start = seed % 3
    if start == 1:
        args.append("--play")
    elif start == 2:
        args += ["--play", "--floor", str(rng.choice([1, 9, 10, 19, 20, 37, 99, 100, 1000, rng.randint(2, 300)]))]
    return args


class RandomPlayer:
    """Touches like a restless player: mostly nothing, then a tap, a drag, a swipe, a second
    finger's tap while the first is down, a cancelled touch, a click on a control the screen shows,
    a pause and a resume, or the "kill" aid."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.gesture = []  # the rest of a gesture in progress, one line per frame
        self.calm = 0      # frames left to leave the game alone (a run should get somewhere)
        self.avoid = set()  # the centres of the skipped controls, wherever they were ever seen
        self.settle = 0     # frames left after a click before a random touch: the screen may
                            # be changing, and a control it covered may be uncovered now

    def point(self):
        while True:
            x, y = self.any_point()
            if not any(abs(x - cx) < AVOID and abs(y - cy) < AVOID for cx, cy in self.avoid):
                return x, y

    def any_point(self):
        rng = self.rng
        if rng.random() < 0.03:  # now and then right on the screen's edge
            return rng.choice([0, W]), rng.choice([0, rng.randint(0, H), H])
        return rng.randint(0, W), rng.randint(0, H)

    def drag(self, frames, step):
        x, y = self.point()
        dx, dy = self.rng.uniform(-step, step), self.rng.uniform(-step / 3, step / 3)
        # The screen's script takes points on the screen only: a finger stops at its edge.
        at = lambda i: f"{min(max(x + dx * i, 0), W):.1f} {min(max(y + dy * i, 0), H):.1f}"
        lines = [f"began {x} {y}"] + [f"moved {at(i)}" for i in range(1, frames + 1)]
        end = "cancelled" if self.rng.random() < 0.1 else "ended"
        return lines + [f"{end} {at(frames)}"]

    def decide(self, view):
        rng = self.rng
        # A skipped control stays where it is when a panel covers it (the line then leaves it
        # out) and is there again as soon as that panel goes: its place is remembered.
        self.avoid.update((c["x"], c["y"]) for c in view.get("controls", []) if c["name"] in SKIPPED_CONTROLS)
        if self.gesture:
            line = self.gesture.pop(0)
            if rng.random() < 0.02:  # a second finger taps while the first is still down
                x, y = self.point()
                line = (line + "; " if line else "") + f"tap {x} {y} finger {rng.randint(1, 9)}"
            return line
        if self.calm > 0:
            self.calm -= 1
            return ""
        if self.settle > 0:
            self.settle -= 1
            return ""
        controls = [c["name"] for c in view.get("controls", []) if c["name"] not in SKIPPED_CONTROLS]
        player = view.get("player") or {}
        roll = rng.random()
        in_play = player.get("started") and not player.get("dead") and not player.get("paused")
        chance = 0.003 if "AdSkip" in controls else 0.03 if in_play else 0.1
        if controls and roll < chance:
            # Panels get clicked through; in a run, mostly the on-screen buttons and pause.
            self.settle = 2
            return "click " + rng.choices(controls, [WEIGHTS.get(name, 1) for name in controls])[0]
        if roll < 0.12:
            x, y = self.point()
            return f"tap {x} {y}"
        if roll < 0.135:
            self.gesture = self.drag(rng.randint(3, 30), rng.uniform(5, 40))
            return self.gesture.pop(0)
        if roll < 0.15:
            self.gesture = self.drag(rng.randint(1, 3), rng.uniform(60, 200))  # a swipe
            return self.gesture.pop(0)
        if roll < 0.152:
            x, y = self.point()
            return f"began {x} {y}; cancelled {x} {y}"
        if roll < 0.1535 and in_play:
            return "kill"
        if roll < 0.155 and "PauseButton" in controls:
            self.gesture = [""] * rng.randint(1, 90) + ["click ResumeButton"]
            return "click PauseButton"
        if roll < 0.16:
            self.calm = rng.randint(30, 400)
        return ""


class Checks:
    """The invariants, fed one view after another; `broken` holds the first one that failed."""

    def __init__(self):
        self.broken = None
        self.frame = 0
        self.run_id = None
        self.score = 0
        self.floor = 0
        self.revives = 0
        self.paid_revives = 0
        self.started = False
        self.runs = 0
        self.max_objects = 0
        self.max_floors = 0
        self.ledger = {}
        self.replaying = False

    def fail(self, what):
        if not self.broken:
            self.broken = f"frame {self.frame}: {what}"

    def see(self, view):
        self.frame += 1
        if view.get("frame") != self.frame:
            return self.fail(f"line {self.frame} is frame {view.get('frame')}")
        if "runId" not in view:
            return  # the splash: no run manager yet
        # The menu's best-run replay plays another session fast up to its best run: several of
        # its frames pass between two lines, so what needs every frame of a run (the score and
        # floor never falling, one paid revive) is checked outside it only.
        replaying = bool(view.get("replaying"))
        if view["runId"] != self.run_id or replaying != self.replaying:
            self.run_id, self.score, self.floor, self.paid_revives, self.started = view["runId"], 0, 0, 0, False
            self.replaying = replaying
        player = view.get("player") or {}
        if player.get("started") and not self.started:
            self.started = True
            self.runs += not replaying
        if view.get("panel") in RUN_PANELS and not player.get("started"):
            self.fail(f"the {view['panel']} panel is up with no run started")
        if view["nonFinite"]:
            self.fail(f"{view['nonFinite']} object(s) at a position that is not a number")
        if view["score"] < self.score and not replaying:
            self.fail(f"the score fell from {self.score} to {view['score']} within a run")
        self.score = view["score"]
        ledger = self.ledger = view["ledger"]
        if view["coins"] != ledger["expected"]:
            self.fail(f"{view['coins']} coins saved but the ledger says {ledger['expected']} ({json.dumps(ledger)})")
        if view["coins"] < 0:
            self.fail(f"a negative coin total ({view['coins']})")
        if ledger["revives"] < self.revives and not replaying:  # the entry is negative: coins paid
            self.paid_revives += 1
            if self.paid_revives > 1:
                self.fail("a second revive paid for in one run")
        self.revives = ledger["revives"]
        stage = view.get("stage")
        if stage:
            if not 0 <= stage["floorCount"] <= stage["floorMax"] + AHEAD_OF_A_THROW:
                self.fail(f"{stage['floorCount']} counted floors (at most {stage['floorMax']} + {AHEAD_OF_A_THROW})")
            if stage["floors"] > MAX_FLOOR_OBJECTS:
                self.fail(f"{stage['floors']} floor objects in the scene (at most {MAX_FLOOR_OBJECTS})")
            if stage["totalFloorCount"] < self.floor and not replaying:
                self.fail(f"the floor number fell from {self.floor} to {stage['totalFloorCount']} within a run")
            self.floor = stage["totalFloorCount"]
            self.max_floors = max(self.max_floors, stage["floors"])
        self.max_objects = max(self.max_objects, view["objects"])
        if view["objects"] > MAX_OBJECTS:
            self.fail(f"{view['objects']} objects in the scene (at most {MAX_OBJECTS})")


def environment():
    env = dict(os.environ)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    env.update({
        "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy",
        "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        "LSAN_OPTIONS": "suppressions=" + os.path.join(root, "tests", "lsan.supp"),
    })
    return env


def read_line(process, timeout):
    """The game's next line, or None at its end; raises TimeoutError when none comes in time."""
    out = process.stdout
    if not select.select([out], [], [], timeout)[0]:
        raise TimeoutError
    return out.readline()


def play(binary, seed, seconds, frames, hang, keep):
    """Plays one seed's session; returns its result as a dict (see the fields below)."""
    work = tempfile.mkdtemp(prefix=f"skyclimb-soak-{seed}-")
    data = os.path.join(work, "data")
    command = [binary, "--headless", "--agent", "--data-dir", data, *session_args(seed)]
    result = {"seed": seed, "frames": 0, "runs": 0, "objects": 0, "floors": 0, "ledger": {}, "crash": None,
              "sanitizer": None, "broken": None}
    player, checks = RandomPlayer(seed), Checks()
    with open(os.path.join(work, "input.txt"), "w") as sent, open(os.path.join(work, "stderr.txt"), "w") as err:
        process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err,
                                   text=True, bufsize=1, env=environment())
        start, line, view = time.monotonic(), "", {}
        try:
            while True:
                if frames and checks.frame >= frames or not frames and time.monotonic() - start > seconds:
                    break
                sent.write(line + "\n")
                process.stdin.write(line + "\n")
                process.stdin.flush()
                # The first frame waits for the start-up under the sanitizers.
                out = read_line(process, hang * 3 if checks.frame == 0 else hang)
                if not out:
                    if not frames or checks.frame < frames:
                        result["crash"] = f"the game ended by itself after frame {checks.frame}"
                    break
                view = json.loads(out)
                checks.see(view)
                if checks.broken:
                    break
                line = player.decide(view)
        except TimeoutError:
            result["crash"] = f"no answer to frame {checks.frame + 1} within {hang} s (hung)"
            process.kill()
        except (BrokenPipeError, ValueError) as e:
            result["crash"] = f"lost the game after frame {checks.frame}: {e}"
        try:
            process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            process.stdout.read()
            code = process.wait(timeout=hang * 3)
        except subprocess.TimeoutExpired:
            process.kill()
            code = process.wait()
            result["crash"] = result["crash"] or f"did not exit after its input ended (frame {checks.frame})"
    with open(os.path.join(work, "stderr.txt"), errors="replace") as err:
        stderr = err.read().splitlines()
    report = next((text for text in stderr if SANITIZER.search(text)), None)
    if report:
        result["sanitizer"] = report.strip()
    elif code != 0 and not result["crash"]:
        result["crash"] = f"exit code {code} after frame {checks.frame}"
    result.update(frames=checks.frame, runs=checks.runs, objects=checks.max_objects, floors=checks.max_floors,
                  ledger=checks.ledger, broken=checks.broken)
    failed = result["crash"] or result["sanitizer"] or result["broken"]
    if failed and keep:
        kept = os.path.join(keep, f"seed-{seed}")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(work, kept, ignore=shutil.ignore_patterns("data"))
        with open(os.path.join(kept, "command.txt"), "w") as f:
            f.write(" ".join(command[:3] + ["--data-dir", "NEW_FOLDER"] + command[5:]) + " < input.txt\n")
        result["kept"] = kept
        result["command"] = " ".join(command[:3] + ["--data-dir", "NEW_FOLDER"] + command[5:])
        result["tail"] = stderr[-15:]
    shutil.rmtree(work, ignore_errors=True)
    return result


def describe(r):
    faults = [r["crash"], r["sanitizer"] and "sanitizer report: " + r["sanitizer"],
              r["broken"] and "broken invariant: " + r["broken"]]
    what = "; ".join(f for f in faults if f) or "ok"
    coins = ", ".join(f"{key} {value:+d}" for key, value in r["ledger"].items() if key not in ("opening", "expected"))
    return (f"seed {r['seed']}: {r['frames']} frames, {r['runs']} runs, at most {r['objects']} objects and "
            f"{r['floors']} floors, coins: {coins or 'none'}; {what}")


def play_one(job):
    return play(*job)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=int, default=4, help="how many seeds (from --first-seed on)")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--seed", type=int, help="play only this seed")
    parser.add_argument("--minutes", type=float, default=1, help="wall time of each seed's session")
    parser.add_argument("--frames", type=int, default=0, help="frames of each session instead of --minutes")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="sessions at a time")
    parser.add_argument("--hang", type=float, default=10, help="seconds a frame may take before it counts as hung")
    parser.add_argument("--keep", default="soak-failures", help="where failing seeds are kept")
    args = parser.parse_args()
    seeds = [args.seed] if args.seed is not None else list(range(args.first_seed, args.first_seed + args.seeds))
    binary = os.path.abspath(args.binary)
    keep = os.path.abspath(args.keep)
    jobs = [(binary, s, args.minutes * 60, args.frames, args.hang, keep) for s in seeds]
    print(f"soak: {len(seeds)} seeds, " + (f"{args.frames} frames" if args.frames else f"{args.minutes:g} minutes") +
          f" each, {min(args.jobs, len(seeds))} at a time", flush=True)
    results = []
    with multiprocessing.Pool(max(1, min(args.jobs, len(seeds)))) as pool:
        for r in pool.imap_unordered(play_one, jobs):
            results.append(r)
            print(describe(r), flush=True)
    crashes = sum(1 for r in results if r["crash"])
    reports = sum(1 for r in results if r["sanitizer"])
    broken = sum(1 for r in results if r["broken"])
    for r in sorted(results, key=lambda r: r["seed"]):
        if "kept" in r:
            print(f"\nseed {r['seed']} failed: {describe(r)}\n  again: {r['command']} < {r['kept']}/input.txt")
            for text in r["tail"]:
                print("  | " + text)
    print(f"{len(results)} seeds, {crashes} crashes, {reports} sanitizer reports, {broken} broken invariants")
    return 1 if crashes or reports or broken else 0


if __name__ == "__main__":
    sys.exit(main())
