#!/usr/bin/env python3
"""A small bot for skyclimb's agent mode (`skyclimb --headless --agent`), standard library only.

The game reads one line of touches before each frame and writes one line of JSON after it.
This bot starts the run at once (`--play`, past the menus), taps whenever the knight stands on
a floor with no enemy or hazard near it, and stops when the knight dies.

    agent_example.py SKYCLIMB [--seed S] [--frames N] [--data-dir DIR]

`AgentGame` is the whole protocol and can be reused by other bots (tools/climb_bot.py does).
"""
import argparse
import json
import subprocess
import sys
import tempfile

# Somewhere on the play field, clear of the on-screen buttons.
TAP = "tap 360 640"


class AgentGame:
    """One game in agent mode: step(line) sends one frame's touches and returns its view."""

    def __init__(self, binary, seed=1, data_dir=None, extra=()):
        self._own_dir = None
        if data_dir is None:
            self._own_dir = tempfile.TemporaryDirectory(prefix="skyclimb-agent-")
            data_dir = self._own_dir.name
        args = [binary, "--headless", "--agent", "--seed", str(seed), "--data-dir", data_dir, *extra]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def step(self, line=""):
        """Plays one frame with `line` (events without frame numbers, ';' between them, or
        '' for none) and returns what the player sees after it, or None when the game ended."""
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            return None
        out = self.process.stdout.readline()
        return json.loads(out) if out else None

    def close(self):
        """Ends the input (the game quits cleanly) and returns the exit code."""
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.process.stdout.read()
        code = self.process.wait()
        if self._own_dir:
            self._own_dir.cleanup()
        return code


def near(view, box, reach):
    """Whether `box` ([x0, y0, x1, y1]) is within `reach` units of the knight's feet."""
    p = view["player"]
    return abs((box[0] + box[2]) / 2 - p["x"]) < reach and -2 < (box[1] + box[3]) / 2 - p["y"] < 8


def decide(view):
    """One frame's touches for this view."""
    player = view.get("player")
    if player is None:
        return ""  # the splash: nothing to play yet
    if not player["started"]:
        names = [control["name"] for control in view["controls"]]
        if "AgeConfirm" in names:
            # A first launch asks the age: step the tens once (10), then confirm.
            return {0: "click AgeTensUp", 20: "click AgeConfirm"}.get(view["frame"] % 40, "")
        # Press Play where there is one, else tap: the run starts with the first tap.
        for control in view["controls"]:
            if "play" in control["name"].lower():
                return "click " + control["name"]
        return TAP if view["frame"] % 30 == 0 else ""
    danger = [item["box"] for item in view["enemies"] + view["hazards"]]
    if player["grounded"] and not any(near(view, box, 12) for box in danger):
        return TAP
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=1800)
    parser.add_argument("--data-dir")
    args = parser.parse_args()
    game = AgentGame(args.binary, args.seed, args.data_dir, ("--play",))
    view = game.step()
    while view and view["frame"] < args.frames and not view.get("player", {}).get("dead"):
        view = game.step(decide(view))
    code = game.close()
    if view:
        print(f"frame {view['frame']}: score {view.get('score')}, height {view.get('player', {}).get('y')}")
    return code


if __name__ == "__main__":
    sys.exit(main())
