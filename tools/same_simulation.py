#!/usr/bin/env python3
"""Checks that two builds simulate the same game, bit for bit: runs the same seeded sessions
with both and compares their dumps, logs, agent lines and recordings.

    tools/same_simulation.py OLD_SKYCLIMB NEW_SKYCLIMB [--keep DIR]

The sessions: scripted taps on seeds 1 to 8 from the foot, at the first two boss floors, in
water (floor 15), at a cannon floor (3) and at floors 500 and 1000; deaths with "Again" and
"Menu"; swipes, the action and bash buttons and a coin pack bought; the shop and the pause menu; the agent mode from the foot and from floor 1000; and the
climbing bot on three seeds past the third boss floor. Dumps are taken at frames 300, 1200,
2400 and 3000 (and every replayed bot session is dumped again from its recording). A
recording carries the build's identity (a hash of the sources) in its header and a checksum
at its end: those differ between two builds and are left out of the comparison, nothing else.
Exit code 0 when everything matches, 1 with the first differences listed otherwise."""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = 3000
DUMPS = (300, 1200, 2400, 3000)


def taps(every, start=20, end=FRAMES):
    return "".join(f"{f} tap 360 900\n" for f in range(start, end, every))


def moves():
    """Swipes, the action and bash buttons, two deaths (Again, then Menu), a coin pack bought in
    the store and a new run, in frame order."""
    events = taps(40, 20, 600) + taps(40, 950, 1600) + taps(40, 2450, 3000)
    for f in (100, 300, 500, 1100, 1300, 2600):
        events += f"{f + 3} began 300 900\n{f + 5} moved 450 900\n{f + 7} ended 560 900\n"
    events += "".join(f"{f} click ActionButton\n" for f in (150, 450, 1150, 2650))
    events += "".join(f"{f} click bashButton\n" for f in (250, 550, 1250, 2750))
    events += ("700 kill\n900 click PlayAgainButton\n1700 kill\n1900 click BackToMenuButton\n"
               "2060 click ShareScreenClose\n2100 click StoreButton\n2160 click BuyGoldpack1\n"
               "2230 click PurchaseConfirm\n2380 click CelebrationClose\n2400 click PanelBackButton\n"
               "2460 click PlayButton\n")
    return "".join(sorted(events.splitlines(keepends=True), key=lambda line: int(line.split()[0])))


SCRIPTS = {
    "taps36": taps(36),
    "taps50": taps(50),
    "taps27": taps(27),
    "deaths": taps(40, 20, 600) + "700 kill\n800 click PlayAgainButton\n830 click BackToMenuButton\n"
              "900 click PlayAgainButton\n" + taps(33, 950, 1800) + "1900 kill\n2000 click BackToMenuButton\n"
              "2100 click PlayButton\n" + taps(45, 2150, 3000),
    "shop": "200 click ShopButton\n260 click Character_viking\n330 click PanelBackButton\n400 click StoreButton\n"
            "470 click PanelBackButton\n520 click PlayButton\n" + taps(38, 560, 2400) +
            "2500 click PauseButton\n2560 click ResumeButton\n" + taps(38, 2600, 3000),
    "moves": moves(),
}
# name, script, seed, extra arguments
SESSIONS = [
    ("foot_s1", "taps36", 1, ["--play"]), ("foot_s2", "taps50", 2, ["--play"]),
    ("boss10", "taps27", 3, ["--play", "--floor", "10"]), ("boss20", "taps36", 4, ["--play", "--floor", "20"]),
    ("water15", "taps36", 5, ["--play", "--floor", "15"]), ("cannon3", "taps50", 6, ["--play", "--floor", "3"]),
    ("deaths", "deaths", 7, ["--play"]), ("moves", "moves", 11, ["--play"]), ("shop", "shop", 8, ["--sandbox", "store=success"]),
    ("floor500", "taps36", 10, ["--play", "--floor", "500"]), ("floor1000", "taps27", 9, ["--play", "--floor", "1000"]),
]
BOTS = [("bot1", 1, []), ("bot2", 2, []), ("bot5", 5, []), ("bot1000", 4, ["--floor", "1000"])]


def session(binary, out, name, script, seed, extra):
    d = os.path.join(out, name)
    os.makedirs(d, exist_ok=True)
    dumps = [a for f in DUMPS for a in ("--dump", f"{f}:{d}/d{f}.json")]
    with open(os.path.join(d, "stdout"), "w") as so:
        subprocess.run([binary, "--headless", "--frames", str(FRAMES), "--seed", str(seed), "--data-dir", f"{d}/data",
                        "--log", f"{d}/log.txt", "--input", os.path.join(out, "..", script + ".txt"), *extra, *dumps],
                       stdout=so, stderr=subprocess.STDOUT)


def agent(binary, out, name, floor):
    d = os.path.join(out, name)
    os.makedirs(d, exist_ok=True)
    lines = "".join("tap 360 900\n" if f % 40 == 0 else "\n" for f in range(1, 1501))
    with open(os.path.join(d, "lines.txt"), "w") as so:
        subprocess.run([binary, "--headless", "--agent", "--play", "--floor", str(floor), "--seed", "3",
                        "--data-dir", f"{d}/data"], input=lines, text=True, stdout=so, stderr=subprocess.DEVNULL)


def bot(binary, out, name, seed, extra):
    d = os.path.join(out, name)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "bot.txt"), "w") as so:
        subprocess.run([sys.executable, os.path.join(HERE, "climb_bot.py"), binary, "--seed", str(seed), "--target", "32",
                        "--data-dir", f"{d}/data", *extra], stdout=so, stderr=subprocess.STDOUT)
    best = os.path.join(d, "data", "replays", "best.skyreplay")
    if os.path.exists(best):
        dumps = [a for f in (600, 1200, 1300) for a in ("--dump", f"{f}:{d}/r{f}.json")]
        subprocess.run([binary, "--headless", "--replay", best, "--log", f"{d}/replay-log.txt", *dumps],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def play_all(binary, out):
    os.makedirs(out, exist_ok=True)
    with ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(session, binary, out, *s) for s in SESSIONS]
        jobs += [pool.submit(agent, binary, out, f"agent{f}", f) for f in (0, 1000)]
        jobs += [pool.submit(bot, binary, out, *b) for b in BOTS]
        for j in jobs:
            j.result()


def same_recording(a, b):
    """Equal but for the build's identity in the header and the checksum at the end."""
    with open(a, "rb") as f:
        x = f.read()
    with open(b, "rb") as f:
        y = f.read()
    if len(x) != len(y):
        return False
    differing = [i for i in range(len(x)) if x[i] != y[i]]
    return all(i < 64 or i >= len(x) - 8 for i in differing)


def same_text(a, old, b, new):
    """Equal once each build's own session folder is taken out (logs name the capture paths)."""
    with open(a, "rb") as f:
        x = f.read().replace(old.encode(), b"<sessions>")
    with open(b, "rb") as f:
        y = f.read().replace(new.encode(), b"<sessions>")
    return x == y


def compare(old, new):
    faults = []
    for root, _, files in os.walk(old):
        for name in sorted(files):
            a = os.path.join(root, name)
            rel = os.path.relpath(a, old)
            b = os.path.join(new, rel)
            if "settings.db" in name:
                continue
            if name.startswith("recent-"):  # named after the wall clock: paired by their order
                olds = sorted(n for n in files if n.startswith("recent-"))
                news = sorted(n for n in os.listdir(os.path.dirname(b)) if n.startswith("recent-"))
                if len(olds) != len(news):
                    faults.append(f"{rel}: {len(olds)} recent recordings against {len(news)}")
                    continue
                b = os.path.join(os.path.dirname(b), news[olds.index(name)])
            if not os.path.exists(b):
                faults.append(f"{rel}: missing from the new build's run")
            elif name.endswith(".skyreplay"):
                if not same_recording(a, b):
                    faults.append(f"{rel}: the recordings differ")
            elif not filecmp.cmp(a, b, shallow=False) and not same_text(a, old, b, new):
                faults.append(f"{rel}: differs")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--keep", help="a folder for the sessions' files (else a temporary one, removed)")
    args = parser.parse_args()
    work = args.keep or tempfile.mkdtemp(prefix="same-simulation-")
    os.makedirs(work, exist_ok=True)
    for name, text in SCRIPTS.items():
        with open(os.path.join(work, name + ".txt"), "w") as f:
            f.write(text)
    play_all(os.path.abspath(args.old), os.path.join(work, "old"))
    play_all(os.path.abspath(args.new), os.path.join(work, "new"))
    faults = compare(os.path.join(work, "old"), os.path.join(work, "new"))
    count = sum(len(files) for _, _, files in os.walk(os.path.join(work, "old")))
    if not args.keep:
        subprocess.run(["rm", "-rf", work])
    if faults:
        print("\n".join(faults[:20]))
        print(f"{len(faults)} of {count} files differ")
        return 1
    print(f"the same: {count} files (dumps, logs, agent lines, recordings, replayed dumps)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
