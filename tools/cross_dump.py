#!/usr/bin/env python3
"""Plays the same seed and input script on two builds of the game and compares their state dumps.

    tools/cross_dump.py BUILD_A BUILD_B [--seed S] [--frames N] [--every K] [--input FILE]
                        [--play] [--floor N] [--sandbox KEY=VALUE,...] [--b-extra "ARGS"] [--keep DIR]

BUILD_A and BUILD_B are commands, split as a shell would (so "node out/skyclimb.js" works
beside build/skyclimb). Each is run headless on a fresh data folder of its own with the same
options and --dump at frames K, 2K, ..., N; then the dumps are compared in frame order, byte
for byte. On the first dump that differs it prints the frame and the first field that differs
(its path in the JSON and both values) and exits 1; when all agree it prints how many matched
and exits 0. Exit 2 when a build fails to run. Without --input it plays its own script: a tap
in the middle of the screen every 36 frames from frame 20 (the knight jumps, boosts, swims and
fires cannons), and a click on "PlayAgainButton" every 240 frames, so a death starts the next
run (many runs in one session). --b-extra adds arguments to BUILD_B only (for example a build's
own switches); --keep keeps the dumps and logs in DIR.

Example (the desktop against itself, 20,000 frames from floor 10 with its bosses):
    tools/cross_dump.py build/skyclimb build-clang/skyclimb --frames 20000 --every 50 --floor 10 --play
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile


def default_script(frames):
    events = [(f, "tap 360 640") for f in range(20, frames + 1, 36)]
    events += [(f, "click PlayAgainButton") for f in range(240, frames + 1, 240)]
    lines = ["# cross_dump.py: a tap every 36 frames, \"Again\" every 240"]
    lines += [f"{f} {what}" for f, what in sorted(events)]
    return "\n".join(lines) + "\n"


def first_difference(a, b, path="$"):
    """The path of the first place where two JSON values differ, and the two values there."""
    if type(a) is not type(b):
        return path, a, b
    if isinstance(a, dict):
        for k in list(a.keys()) + [k for k in b if k not in a]:
            if k not in a or k not in b:
                return f"{path}.{k}", a.get(k, "(absent)"), b.get(k, "(absent)")
            d = first_difference(a[k], b[k], f"{path}.{k}")
            if d:
                return d
        return None
    if isinstance(a, list):
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, f"{path}[{i}]")
            if d:
                return d
        if len(a) != len(b):
            return f"{path} (length)", len(a), len(b)
        return None
    return None if a == b else (path, a, b)


def describe(doc, path):
    """A readable name for an object path such as $.objects[12].rotation."""
    if path.startswith("$.objects["):
        i = int(path[len("$.objects["):path.index("]")])
        objs = doc.get("objects", [])
        if i < len(objs):
            return f"{path} (object \"{objs[i].get('name')}\", id {objs[i].get('id')})"
    return path


def run(cmd, extra, args, frames, folder, script):
    data = os.path.join(folder, "data")
    argv = shlex.split(cmd) + ["--headless", "--seed", str(args.seed), "--frames", str(args.frames),
                               "--data-dir", data, "--log", os.path.join(folder, "log.txt"), "--input", script]
    if args.play:
        argv.append("--play")
    if args.floor is not None:
        argv += ["--floor", str(args.floor)]
    if args.sandbox:
        argv += ["--sandbox", args.sandbox]
    for f in frames:
        argv += ["--dump", f"{f}:{os.path.join(folder, f'dump-{f}.json')}"]
    argv += shlex.split(extra)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    p = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if p.returncode != 0:
        sys.stderr.write(f"cross_dump: {cmd} exited with {p.returncode}\n{p.stderr.decode(errors='replace')[-2000:]}")
        sys.exit(2)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("a")
    ap.add_argument("b")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=3000)
    ap.add_argument("--every", type=int, default=50)
    ap.add_argument("--input")
    ap.add_argument("--play", action="store_true")
    ap.add_argument("--floor", type=int)
    ap.add_argument("--sandbox")
    ap.add_argument("--b-extra", default="")
    ap.add_argument("--keep")
    args = ap.parse_args()
    frames = list(range(args.every, args.frames + 1, args.every))
    with tempfile.TemporaryDirectory() as tmp:
        root = args.keep or tmp
        os.makedirs(root, exist_ok=True)
        script = args.input
        if not script:
            script = os.path.join(root, "input.txt")
            with open(script, "w") as f:
                f.write(default_script(args.frames))
        folders = [os.path.join(root, "a"), os.path.join(root, "b")]
        for folder in folders:
            os.makedirs(folder, exist_ok=True)
        run(args.a, "", args, frames, folders[0], script)
        run(args.b, args.b_extra, args, frames, folders[1], script)
        for f in frames:
            texts = []
            for folder in folders:
                with open(os.path.join(folder, f"dump-{f}.json"), "rb") as fh:
                    texts.append(fh.read())
            if texts[0] == texts[1]:
                continue
            docs = [json.loads(t) for t in texts]
            d = first_difference(docs[0], docs[1]) or ("$ (the same JSON, written differently)", "", "")
            print(f"went apart at frame {f} (the dump before it, frame {f - args.every}, matched):"
                  if f > args.every else f"went apart at frame {f}:")
            print(f"  {describe(docs[0], d[0])}: {json.dumps(d[1])[:200]} against {json.dumps(d[2])[:200]}")
            return 1
        print(f"{len(frames)} dumps identical (frames {args.every} to {frames[-1] if frames else 0}, seed {args.seed})")
        return 0


if __name__ == "__main__":
    sys.exit(main())
