#!/usr/bin/env python3
"""A short random-touch soak of the agent mode (tools/soak.py; ./soak is the long run), then
the soak's own checks against sessions that break one rule each, so they are known to fail.

    SoakTest.py SKYCLIMB
"""
import copy
import multiprocessing
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import soak  # noqa: E402

FRAMES = 1200
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def short_soak(binary):
    # Seeds 1, 2 and 3 start with --play, with --play --floor N and from a fresh install.
    with multiprocessing.Pool(2) as pool:
        results = pool.map(soak.play_one, [(binary, seed, 0, FRAMES, 60, None) for seed in (1, 2, 3)])
    for r in results:
        print(soak.describe(r))
        check(not (r["crash"] or r["sanitizer"] or r["broken"]), f"seed {r['seed']} failed")
        check(r["frames"] == FRAMES, f"seed {r['seed']} played {r['frames']} of {FRAMES} frames")
    check(sum(r["runs"] for r in results) >= 2, "the random player hardly started a run")


# A line as the game writes it in a run, for the cases below to spoil.
GOOD = {"frame": 1, "scene": "levelScene", "score": 5, "coins": 12, "runId": 40, "objects": 800, "nonFinite": 0,
        "stage": {"floorCount": 4, "floorMax": 4, "totalFloorCount": 7, "floors": 9},
        "ledger": {"opening": 10, "pickups": 2, "videos": 0, "packs": 0, "revives": 0, "characters": 0,
                   "expected": 12},
        "player": {"x": 1.0, "y": 2.0, "started": True, "dead": False}, "controls": []}


def later(changes, base=GOOD):
    view = copy.deepcopy(base)
    view["frame"] += 1
    for key, value in changes.items():
        if isinstance(value, dict):
            view[key].update(value)
        else:
            view[key] = value
    return view


def checker_cases():
    # (what, the second line): each one breaks one rule after a good first line.
    cases = [
        ("a position that is not a number", later({"nonFinite": 1})),
        ("the score falls in a run", later({"score": 4})),
        ("coins saved that the ledger does not hold", later({"coins": 13})),
        ("the ledger's coins not saved", later({"ledger": {"pickups": 3, "expected": 13}})),
        ("more counted floors than the limit", later({"stage": {"floorCount": 4 + soak.AHEAD_OF_A_THROW + 1}})),
        ("the floor number falls in a run", later({"stage": {"totalFloorCount": 6}})),
        ("floor objects pile up", later({"stage": {"floors": soak.MAX_FLOOR_OBJECTS + 1}})),
        ("objects pile up", later({"objects": soak.MAX_OBJECTS + 1})),
        ("a frame skipped", dict(later({}), frame=3)),
        ("a game-over panel behind the menu", later({"panel": "respawnMenu", "player": {"started": False}})),
    ]
    for what, view in cases:
        checks = soak.Checks()
        checks.see(GOOD)
        check(checks.broken is None, f"a good line counts as broken: {checks.broken}")
        checks.see(view)
        check(checks.broken is not None, f"not caught: {what}")
    # A new run may start from 0 and from a lower floor; two paid revives in one run may not.
    checks = soak.Checks()
    next_run = later({"runId": 90, "score": 0, "stage": {"totalFloorCount": 1}})
    for view in (GOOD, next_run):
        checks.see(view)
    check(checks.broken is None, f"a new run counts as broken: {checks.broken}")
    rich = later({"coins": 100, "ledger": {"opening": 98, "expected": 100}})
    paid = lambda base, n: later({"coins": 100 - 20 * n, "ledger": {"revives": -20 * n, "expected": 100 - 20 * n}}, base)
    checks = soak.Checks()
    first = paid(rich, 1)
    for view in (GOOD, rich, first, paid(first, 2)):
        checks.see(view)
    check(checks.broken is not None and "revive" in checks.broken, "not caught: two paid revives in a run")
    # The best-run replay runs fast through another session: two of its runs' revives may pass
    # between two lines of one run id, as may a new run's lower score.
    checks = soak.Checks()
    replay = lambda base, changes: later(dict(changes, replaying=True), base)
    first = replay(rich, {"coins": 80, "ledger": {"revives": -20, "expected": 80}})
    second = replay(first, {"coins": 60, "score": 1, "ledger": {"revives": -40, "expected": 60}})
    for view in (GOOD, rich, first, second):
        checks.see(view)
    check(checks.broken is None, f"a replay's fast frames count as broken: {checks.broken}")


def player_keeps_off_quit():
    # Quit, once seen, is never touched again, also while a panel covers it (the line leaves it
    # out then, and the panel may go in the very next frame).
    player = soak.RandomPlayer(7)
    quit_at = {"name": "QuitButton", "panel": "mainMenu", "x": 585.0, "y": 830.0}
    player.decide({"frame": 1, "controls": [quit_at]})
    covered = {"frame": 2, "controls": [{"name": "ShareScreenClose", "panel": "shareScreen", "x": 530.0, "y": 1110.0}]}
    near = 0
    for _ in range(3000):
        line = player.decide(covered)
        for event in line.split(";"):
            words = event.split()
            if len(words) >= 3 and words[0] in ("tap", "began"):
                x, y = float(words[1]), float(words[2])
                near += abs(x - quit_at["x"]) < soak.AVOID and abs(y - quit_at["y"]) < soak.AVOID
    check(near == 0, f"{near} touches on a covered Quit")


def fake_game(folder, name, body):
    """A stand-in for the game, in Python, answering the agent's lines as `body` says."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(f"#!{sys.executable}\nimport json, sys, time\nline = {dict(GOOD)!r}\n{body}\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def failing_games():
    with tempfile.TemporaryDirectory() as folder:
        answer = ("for n in range(1, 1000):\n    if not sys.stdin.readline(): break\n"
                  "    line['frame'] = n\n    print(json.dumps(line), flush=True)\n")
        cases = [
            ("sanitizer", answer.replace(
                "    line['frame'] = n\n",
                "    line['frame'] = n\n    if n == 5:\n        sys.stderr.write("
                "'==1==ERROR: AddressSanitizer: heap-use-after-free\\n'); sys.exit(1)\n")),
            ("crash", answer.replace("    line['frame'] = n\n", "    line['frame'] = n\n    if n == 5: sys.exit(3)\n")),
            ("crash", answer.replace("    line['frame'] = n\n", "    line['frame'] = n\n    if n == 5: time.sleep(30)\n")),
        ]
        for i, (kind, body) in enumerate(cases):
            r = soak.play(fake_game(folder, f"game{i}", body), 1, 0, 20, 1, folder)
            print(soak.describe(r))
            check(r[kind] is not None, f"fake game {i} not seen as a {kind}")
            check(os.path.exists(os.path.join(folder, "seed-1", "input.txt")), "a failing seed's input not kept")


def main():
    binary = os.path.abspath(sys.argv[1])
    checker_cases()
    player_keeps_off_quit()
    failing_games()
    short_soak(binary)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
