#!/usr/bin/env python3
"""The bots of tools/ against the agent mode, a short version of tools/climb_bot_sweep.sh:
the example bot plays a run whose every line parses and climbs, and the climbing bot climbs a
few floors from a fresh install (tutorial first) on two seeds.

    AgentBotsTest.py SKYCLIMB [FLOORS]

SKYCLIMB is the binary under test, a sanitizer build under ./test, so the target is low.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "tools")
sys.path.insert(0, TOOLS)
from agent_example import AgentGame, decide  # noqa: E402


def example_bot(binary):
    """The example bot for 400 frames: every line parses (AgentGame reads each as JSON), one
    comes for every frame, and the knight ends higher than it started."""
    game = AgentGame(binary, seed=3)
    view = game.step()
    frames, start, top = 1, None, None
    while view and view["frame"] < 400:
        player = view.get("player")
        if player and player["started"]:
            start = player["y"] if start is None else start
            top = player["y"] if top is None else max(top, player["y"])
        view = game.step(decide(view))
        frames += 1
        if view and view["frame"] != frames:
            print(f"example bot: line {frames} is frame {view['frame']}")
            return False
    code = game.close()
    if code != 0 or view is None or start is None or top < start + 30:
        print(f"example bot: exit {code}, from {start} to {top}")
        return False
    print(f"example bot: 400 frames, from height {start} to {top}")
    return True


def climb(binary, seed, floors):
    run = subprocess.run([sys.executable, os.path.join(TOOLS, "climb_bot.py"), binary, "--seed", str(seed),
                          "--target", str(floors), "--frames", "3000"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout.strip())
    return run.returncode == 0


def main():
    binary = sys.argv[1]
    floors = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    ok = example_bot(binary)
    for seed in (2, 4):
        ok = climb(binary, seed, floors) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
