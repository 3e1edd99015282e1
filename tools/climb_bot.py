#!/usr/bin/env python3
"""The climbing bot: plays skyclimb through its agent mode only (touches in, the screen's view
out, see tools/agent_example.py) from a fresh install, tutorial first, and reports how many
floors it climbed before its first death. Standard library only.

    climb_bot.py SKYCLIMB [--seed S] [--target FLOORS] [--frames N] [--data-dir DIR] [--trace] [--floor N]

It reads each frame the way a player reads the screen: where the floors above are and where
their pieces stand, which way every enemy, hazard and shot is moving (from where it was a few
frames ago), and whether the knight stands, flies, swims or sits in a cannon. Every frame it
tries a handful of plans (run on, jump now or a little later, boost at the top of the jump or
not, turn round first; in water, strokes in a rhythm or none) on a simple model of the
knight's motion, throws away each one that meets a hazard (or an enemy while standing), and
plays the first touch of the plan that climbs highest with the most room to spare. Anything
it does not know is a danger: a hazard always, an enemy of any kind while the knight stands,
a dragon's mouth, where its fireballs are born. In a cannon it fires when the barrel lies
level and the flight, on the same model, meets nothing.

Exit code 0 when the target was reached (default 26 floors: past floor 25), else 1.
One line at the end: `seed S: floors F (height H, score P, frame N, <how it ended>)`.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agent_example import AgentGame  # noqa: E402

FPS = 60.0
DT = 1 / FPS
# The knight's motion as the game plays it (world units, seconds), measured in agent mode.
RUN = 30.0          # running speed
GRAVITY = 147.0     # the fall's acceleration
JUMP = 74.0         # upward speed of a jump
BOOST = 104.0       # upward speed of a rocket boost (the fall is stopped first)
WRAP = 26.5         # the knight leaves the view at +-25 and wraps 1.5 beyond
HORIZON = 84        # frames each plan looks ahead
MARGIN = 0.6        # room kept around every danger's box
BOOST_COST = 10     # a boost flies far into the unknown: worth it only for that much more height
TRACK_FRAMES = 20   # frames of a thing's track its speed is judged over
BOBBING_FRAMES = 40  # a trap is seen that long within a few units before it counts as bobbing
HALF_WIDTH, HEIGHT = 1.5, 5.8  # the knight's box about its feet
STROKE = 15.9      # upward speed a swimming stroke adds
WATER_GRAVITY = GRAVITY * 0.2  # the fall's pull in water
CANNON_SHOT = 160.0  # the speed a cannon's shot gives the knight along its barrel
MOUTH = 7.2         # a dragon's mouth, from the middle of its head
MOUTH_ROOM = 2.6    # half the room its newborn fireball takes in the first frames
TAP = "tap 360 640"
SWIPE = ("began {x} 640", "moved {x2} 640", "ended {x2} 640")


def center(box):
    return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2


class Memory:
    """What the bot remembers between frames: where each thing was, to tell how it moves."""

    def __init__(self):
        self.seen = {}  # id -> list of (frame, cx, cy)
        self.reach = {}  # id -> (frame, union of its boxes, first frame): where a trap that bobs has been
        self.floors = {}  # id -> frame it first showed: a new floor may still be filling
        self.tops = []  # the view's top edge in the last frames
        self.rise = 0.0  # how fast the view rises, units a second
        self.aims = {}  # a dragon's head id -> the way its mouth points (a unit vector)

    def update(self, view):
        frame = view["frame"]
        self.tops.append(view["view"][3])
        del self.tops[:-6]
        self.rise = max(0.0, (self.tops[-1] - self.tops[0]) / max(1, len(self.tops) - 1) * FPS)
        for item in view["enemies"] + view["hazards"]:
            box = item["box"]
            cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            track = self.seen.setdefault(item["id"], [])
            if track and (abs(track[-1][1] - cx) > 12 or abs(track[-1][2] - cy) > 12):
                track.clear()  # it wrapped round the screen: a new track
            track.append((frame, cx, cy))
            # A third of a second: the physics moves things at 50 steps a second and the view
            # comes at 60 frames, so a shorter track misjudges a speed by a sixth.
            del track[:-TRACK_FRAMES]
        for item in view["hazards"]:
            b = item["box"]
            last, u, first = self.reach.get(item["id"], (frame, b, frame))
            u = [min(u[0], b[0]), min(u[1], b[1]), max(u[2], b[2]), max(u[3], b[3])]
            self.reach[item["id"]] = (frame, u, first)
        for floor in view["floors"]:
            self.floors.setdefault(floor["id"], frame)
        for key in [k for k, t in self.seen.items() if t[-1][0] < frame - 30]:
            del self.seen[key]
        for key in [k for k, (f, _, _) in self.reach.items() if f < frame - 30]:
            del self.reach[key]

    def settled_top(self, view):
        """The highest floor that has been on screen long enough to hold all it will hold."""
        frame = view["frame"]
        settled = [f["y"] for f in view["floors"] if self.floors.get(f["id"], frame) <= frame - 12]
        return max(settled, default=view["player"]["y"])

    def bobbing(self, item):
        """The whole stretch a trap moving to and fro has covered, or None for a thing that
        travels (a shot, a rolling spike)."""
        last, u, first = self.reach.get(item["id"], (0, None, 0))
        # A shot only just fired has not gone far yet either: only what has stayed within
        # that stretch for a while bobs.
        if u is None or u[2] - u[0] > 6 or u[3] - u[1] > 6 or last - first < BOBBING_FRAMES:
            return None
        return u

    def velocity(self, item):
        track = self.seen.get(item["id"], [])
        if len(track) < 2 or track[-1][0] == track[0][0]:
            return 0.0, 0.0
        frames = track[-1][0] - track[0][0]
        return ((track[-1][1] - track[0][1]) / frames * FPS, (track[-1][2] - track[0][2]) / frames * FPS)


class Danger:
    """A thing to meet or not: `always` deadly (a hazard), or only while the knight stands
    (an enemy; a `block` only stops it), each moving on at the speed it was seen to move."""
    __slots__ = ("box", "vx", "vy", "always", "block")

    def __init__(self, box, vx, vy, always, block=False):
        self.box, self.vx, self.vy, self.always, self.block = box, vx, vy, always, block

    def near(self, other, reach):
        """Close enough to be the same enemy (the segments of a flying worm)."""
        return (abs(self.box[0] - other.box[0]) < reach and abs(self.box[1] - other.box[1]) < reach
                and self.always == other.always)

    def gap(self, t, k0, k1):
        """How far the knight's box [x0, y0, x1, y1] is from this danger at time t (<= 0: they touch)."""
        b = self.box
        dx, dy = self.vx * t, self.vy * t
        gx = max(b[0] + dx - k1[0], k0[0] - (b[2] + dx))
        gy = max(b[1] + dy - k1[1], k0[1] - (b[3] + dy))
        return max(gx, gy) - MARGIN


def dangers_of(view, memory):
    p = view["player"]
    out = []
    for item, always in [(i, True) for i in view["hazards"]] + [(i, False) for i in view["enemies"]]:
        box = item["box"]
        if abs(box[1] - p["y"]) > 60 or box[3] < p["y"] - 20:
            continue
        vx, vy = memory.velocity(item)
        if always and len(memory.seen.get(item["id"], ())) < 3:
            # Just appeared: most likely a shot, aimed at the knight.
            cx, cy = center(box)
            dx, dy = p["x"] - cx, p["y"] + 3 - cy
            d = max(1.0, (dx * dx + dy * dy) ** 0.5)
            vx, vy = 20 * dx / d, 20 * dy / d
        stretch = memory.bobbing(item) if always else None
        if stretch and (vx or vy):
            out.append(Danger(stretch, 0.0, 0.0, True))  # it comes back: all of its way is deadly
        else:
            out.append(Danger(box, vx, vy, always))
            ahead = box[0] + vx * HORIZON * DT, box[2] + vx * HORIZON * DT
            if vx > 1 and ahead[1] > 25 or vx < -1 and ahead[0] < -25:
                # It leaves the screen on one side before long and comes back on the other.
                shift = -(50 if always else 53) * (1 if vx > 0 else -1)
                out.append(Danger([box[0] + shift, box[1], box[2] + shift, box[3]], vx, vy, always))
    # A dragon's mouth: a fireball is born there, 7.2 units from its head's middle, turned
    # towards a knight at least 10 units below the head (else it keeps its last aim). A knight
    # right at the mouth when it breathes has no time to dodge: keep out of it.
    for item in view["props"]:
        if item["kind"] != "HeadAnchor":
            continue
        cx, cy = center(item["box"])
        dx, dy = p["x"] - cx, p["y"] + 3 - cy
        if dy < -10:
            d = (dx * dx + dy * dy) ** 0.5
            memory.aims[item["id"]] = (dx / d, dy / d)
        ax, ay = memory.aims.get(item["id"], (0.0, -1.0))
        mx, my = cx + MOUTH * ax, cy + MOUTH * ay
        out.append(Danger([mx - MOUTH_ROOM, my - MOUTH_ROOM, mx + MOUTH_ROOM, my + MOUTH_ROOM], 0.0, 0.0, True))
    # Breakable blocks: smashed from the air with a bounce; on the ground a wall, not a death.
    for item in view["props"]:
        if item["tag"] == "breakable" and abs(item["box"][1] - p["y"]) < 40:
            out.append(Danger(item["box"], 0.0, 0.0, False, block=True))
    return out


def supports_of(view):
    """The tops of everything the knight can stand on: (top, x0, x1)."""
    return [(piece["box"][3], piece["box"][0], piece["box"][2])
            for floor in view["floors"] for piece in floor["pieces"]] + \
        [(w["box"][3], w["box"][0], w["box"][2]) for w in view.get("walls", ())]


def ceilings_of(view):
    """The undersides of what cannot be jumped through (a boss room's lid)."""
    return [(piece["box"][1], piece["box"][0], piece["box"][2])
            for floor in view["floors"] for piece in floor["pieces"] if not piece["oneWay"]] + \
        [(w["box"][1], w["box"][0], w["box"][2]) for w in view.get("walls", ())]


def targets_of(view):
    """A boss's weak points: every touch is a hit."""
    return [i["box"] for i in view["props"] if i["tag"] == "bossHitPoint"]


def standing(p, supports):
    """On a floor: the game says so (a cannon's flight leaves that flag set), nothing moves the
    knight up or down, and something is under its feet."""
    return p["grounded"] and abs(p["vy"]) < 1 and any(abs(top - p["y"]) < 0.3 and x0 - 1 <= p["x"] <= x1 + 1
                                                      for top, x0, x1 in supports)


def cannons_of(view):
    """The cannons' boxes: one shoots the knight far above what the screen shows."""
    return [i["box"] for i in view["props"] if i["tag"] == "donkeyCannon"]


def simulate(view, dangers, supports, plan, rise=0.0, cannons=(), settled=None, ceilings=(), targets=()):
    """Plays `plan` (tap frames, boost frame, swipe, jump-again) on the model; returns
    (alive, height, room, death frame, blind): `blind` when the knight would fly into what
    the screen does not show yet (above the view, which rises at `rise` units a second)."""
    p = view["player"]
    settled = p["y"] if settled is None else settled
    # What the screen does not show yet: the top of the view (things fall in from above it)
    # and what lies above the newest floor, where the next one appears with all it holds.
    view_top = view["view"][3] - 10
    floor_top = settled + 12
    blind = 0.0
    x, y, vy, vx = p["x"], p["y"], p["vy"], p["vx"]
    # `grounded` is the game's flag (a tap jumps, an enemy kills): it stays set when the knight
    # runs off an edge. `airborne` is whether it falls.
    grounded, boosted = p["grounded"], p["boosting"]
    airborne = not standing(p, supports)
    face = 1 if p["facingRight"] else -1
    # The box is where the last physics step left it, which may be across the wrap from x.
    shift = round((p["boxMin"][0] - x) / (2 * WRAP)) * 2 * WRAP
    off0 = (p["boxMin"][0] - shift - x, p["boxMin"][1] - y)
    off1 = (p["boxMax"][0] - shift - x, p["boxMax"][1] - y)
    tap_at, boost_at, swipe, again = plan
    room, best = 4.0, y
    taps = set(tap_at)
    landed_at = None
    smashed = set()
    struck = set()
    # Water: the knight floats (a fifth of the fall's pull) and each tap is a stroke up; it
    # is in the pool while its feet are under the pool's top.
    pools = [i["box"] for i in view["props"] if i["tag"] == "weightless"]
    wet = p["inWater"]
    for f in range(1, HORIZON + 1):
        if swipe and f == 3:
            face = -face
            off0, off1 = (-off1[0], off0[1]), (-off0[0], off1[1])
        # A touch played now reaches the game in the next frame; a tap acts when its finger
        # lifts and moves the knight from the physics step after (a swipe turns it as its
        # finger moves, a frame after it began): two frames after it was sent, then.
        tapped = (f - 3) in taps or (boost_at is not None and f - 3 == boost_at)
        if again and landed_at is not None and f == landed_at + 3 and grounded:
            tapped = True
        if tapped and wet:
            vy += STROKE
        elif tapped:
            if grounded:
                grounded, airborne, vy = False, True, JUMP
            elif not boosted:
                boosted, vy, vx = True, BOOST, 0.0  # a boost stops the knight dead first
        x += (face * RUN + vx) * DT  # a cannon's shot carries the knight sideways too, until it
        # boosts or hits something
        if x > WRAP:
            x = -WRAP
        elif x < -WRAP:
            x = WRAP
        if not airborne:
            if not any(abs(top - y) < 0.3 and x0 - 1 <= x <= x1 + 1 for top, x0, x1 in supports):
                airborne, vy = True, 0.0
        else:
            if not wet:
                vy -= GRAVITY * DT
            else:
                vy -= WATER_GRAVITY * DT
            ny = y + vy * DT
            if vy < 0:
                for top, x0, x1 in supports:
                    if ny <= top <= y and x0 - 0.5 <= x <= x1 + 0.5:
                        # A landing keeps what a cannon's shot gave it sideways.
                        ny, vy, grounded, airborne, boosted, landed_at = top, 0.0, True, False, False, f
                        break
            else:
                for bottom, x0, x1 in ceilings:
                    if y + off1[1] <= bottom <= ny + off1[1] and x0 <= x <= x1:
                        ny, vy = bottom - off1[1], 0.0  # bumped its head: it falls back
                        break
            y = ny
            pool = next((b for b in pools if b[0] <= x <= b[2] and b[1] <= y < b[3]), None)
            if wet and pool is None:
                wet, vy = False, vy * 0.5  # out of the water: heavy again, half as fast
            elif not wet and pool is not None and vy < 0:
                wet, grounded, vy = True, False, 2 * STROKE  # falling in: stopped and pushed up
        best = max(best, y if not airborne else y - 6)
        t = f * DT
        k0, k1 = (x + off0[0], y + off0[1]), (x + off1[0], y + off1[1])
        blind = max(blind, k1[1] - min(view_top + rise * t, floor_top))
        for i, b in enumerate(targets):
            if i not in struck and b[0] <= k1[0] and k0[0] <= b[2] and b[1] <= k1[1] and k0[1] <= b[3]:
                struck.add(i)  # a hit on the boss: the knight stops dead and falls back
                vy, vx = min(vy, 0.0), 0.0
        if any(c[0] - 1 <= x <= c[2] + 1 and c[1] - 1 <= y <= c[3] + 1 for c in cannons):
            return True, y, room, f, max(blind, 25.0), len(struck)  # into the cannon: a flight out of sight
        for i, d in enumerate(dangers):
            if i in smashed:
                continue
            g = d.gap(t, k0, k1)
            if not d.always and not grounded:
                # In the air the knight wins: the enemy (or block) goes and the knight
                # bounces up off it.
                if g + MARGIN <= 0:
                    smashed.update(j for j, e in enumerate(dangers) if e.near(d, 6))
                    vy, vx = (JUMP / 1.5 if d.block else JUMP), 0.0
                    boosted = boosted and not d.block
                continue
            if d.block:
                continue
            if g <= 0:
                return False, best, 0.0, f, blind, len(struck)
            if g < room:
                room = g
    return True, (y if not airborne else y - 6), room, HORIZON, blind, len(struck)


def plans(view):
    p = view["player"]
    out = []
    if p["inWater"]:
        # Strokes in a steady rhythm, now or a little later, or none (sink and drift).
        for first in (0, 4, 10, 18, None):
            for every in ((5, 9, 15, 30) if first is not None else (None,)):
                taps = () if first is None else tuple(range(first, HORIZON, every))
                for swipe in (False, True):
                    out.append((taps, None, swipe, True))
    elif p["grounded"]:
        for first in (0, 6, 14, 26, None):
            taps = () if first is None else (first,)
            for boost in ((None, 16, 30) if first is not None else (None,)):
                b = None if boost is None else first + boost
                for swipe in (False, True):
                    if swipe and first is not None and first < 3:
                        continue
                    for again in (True, False):
                        out.append((taps, b, swipe, again))
    else:
        for boost in ((None,) if p["boosting"] else (None, 0, 8, 16)):
            for swipe in (False, True):
                if swipe and boost is not None and boost < 3:
                    continue
                for again in (True, False):
                    out.append(((), boost, swipe, again))
    return out


def choose(view, memory):
    dangers = dangers_of(view, memory)
    supports = supports_of(view)
    cannons = cannons_of(view)
    settled = memory.settled_top(view)
    ceilings, targets = ceilings_of(view), targets_of(view)
    best, best_score = None, None
    for plan in plans(view):
        alive, height, room, death, blind, hits = simulate(view, dangers, supports, plan, memory.rise, cannons,
                                                           settled, ceilings, targets)
        # Waiting costs: a plan that climbs the same later loses to one that climbs now (the
        # next frame's plan can still wait when waiting is what it takes).
        wait = plan[0][0] if plan[0] else (plan[1] if plan[1] is not None else HORIZON)
        # Flying where the screen shows nothing yet is the last resort before a death; a
        # turn costs a little, so that two plans alike do not turn the knight to and fro.
        unseen = 200 + 10 * blind if blind > 0 else 0
        # A boss in the way is beaten only by hits: each is worth more than any height.
        score = (height + 3 * room - 0.4 * wait - unseen - (1 if plan[2] else 0) + 40 * hits
                 - (BOOST_COST if plan[1] is not None else 0)) if alive else (-1000 + death)
        if best_score is None or score > best_score + 1e-6:
            best, best_score = plan, score
    choose.last = (best, round(best_score, 1))
    return best


class Bot:
    def __init__(self):
        self.memory = Memory()
        self.queue = []       # touches already decided, one per coming frame
        self.last_panel_click = -1000
        self.clicks = 0       # clicks given to an age that counts up
        self.in_cannon = 0    # frames spent in the cannon the knight sits in
        self.before = None    # the frame before
        self.cannon_rot = None

    def start_run(self, view):
        """Before the run, as a new player: give a grown-up's age where one is asked (a control
        that counts up, twice), agree, confirm, press Play; with no control at all, tap (the
        run then starts with the first tap)."""
        frame = view["frame"]
        if frame - self.last_panel_click < 30:
            return ""
        self.last_panel_click = frame
        controls = view["controls"]
        ups = [c for c in controls if c["name"].lower().endswith("up")]
        if ups and self.clicks < 2:
            self.clicks += 1
            return "click " + ups[0]["name"]
        for word in ("play", "start", "agree", "accept", "confirm", "ok", "continue", "yes", "skip", "close"):
            for c in controls:
                if word in c["name"].lower():
                    return "click " + c["name"]
        return TAP

    def cannon(self, view):
        """In a cannon: fire when the barrel lies level and the shot's flight, as the model
        plays it, meets nothing deadly. A shot upwards throws the knight far above the screen,
        onto floors nobody has seen; a level one lands it on this floor again. A barrel that
        does not turn is fired after a second: there is nothing to wait for."""
        p = view["player"]
        self.in_cannon += 1
        for item in view["props"]:
            b = item["box"]
            if item["tag"] == "donkeyCannon" and b[0] - 2 <= p["x"] <= b[2] + 2 and b[1] - 3 <= p["y"] <= b[3] + 3:
                rot = item.get("rot", 0.0) % 180
                still = self.in_cannon > 60 and item.get("rot") == self.cannon_rot
                if still or min(rot, 180 - rot) < 12 and self.safe_shot(view, item):
                    # The shot goes when the finger lifts; the view shows the flight two frames
                    # later. A tap before that would jump (the knight still counts as on the
                    # ground) on a plan made for a knight standing in the cannon.
                    self.queue = ["", "", ""]
                    return TAP
                if self.in_cannon % 30 == 1:
                    self.cannon_rot = item.get("rot")
                return ""
        return TAP if self.in_cannon > 60 else ""

    def safe_shot(self, view, cannon):
        """Whether the flight out of `cannon` as its barrel points now meets no danger."""
        angle = math.radians(cannon.get("rot", 0.0))
        p = dict(view["player"])
        # The body is hidden in the barrel (its box shows nothing): it comes out at its full size.
        p.update(vx=CANNON_SHOT * math.cos(angle), vy=CANNON_SHOT * math.sin(angle), grounded=False, boosting=True,
                 boxMin=[p["x"] - HALF_WIDTH, p["y"]], boxMax=[p["x"] + HALF_WIDTH, p["y"] + HEIGHT])
        shot = dict(view, player=p)
        others = [c for c in cannons_of(view) if c != cannon["box"]]
        alive, _, room, _, _, _ = simulate(shot, dangers_of(view, self.memory), supports_of(view), ((), None, False, False),
                                           self.memory.rise, others, self.memory.settled_top(view), ceilings_of(view))
        return alive and room > 1.0

    def pending_push(self, view, before):
        """The view shows a push the game gave the knight in this frame only in the next one:
        a jump, a boost (each stops the knight first) or the bounce off what it smashed in the
        air. Plans made on the knight as it shows would be a frame of motion wrong; so the
        upward speed the push will give it, or None."""
        p, q = view["player"], before["player"]
        if p["grounded"] or p["vy"] != 0.0 or p["inWater"] or p["inCannon"] or q["inWater"] or q["inCannon"]:
            return None
        if q["grounded"]:
            return JUMP
        if p["boosting"] and not q["boosting"]:
            return BOOST
        if q["vy"] == 0.0:
            return None
        now = {i["id"] for i in view["enemies"] + view["props"]}
        for item in before["enemies"] + before["props"]:
            b = item["box"]
            close = b[0] - 4 <= q["x"] <= b[2] + 4 and b[1] - 8 <= q["y"] <= b[3] + 4
            if close and item["id"] not in now and item["tag"] in ("enemy", "breakable"):
                return JUMP if item["tag"] == "enemy" else JUMP / 1.5
        return None

    def decide(self, view):
        p = view.get("player")
        if p is None:
            return ""
        before, self.before = self.before, view
        if before and before.get("player") and p["started"]:
            push = self.pending_push(view, before)
            if push is not None:
                view = dict(view, player=dict(p, vy=push, vx=0.0))
                p = view["player"]
        self.memory.update(view)
        if not p["started"]:
            return self.start_run(view)
        if p["inCannon"] and any(t.startswith("ended") for t in self.queue):
            # Caught in a cannon mid-swipe: lifting the finger would fire it. Let it go unused.
            self.queue = []
            return "cancelled 360 640"
        if self.queue:
            return self.queue.pop(0)
        if p["inCannon"]:
            return self.cannon(view)
        self.in_cannon = 0
        taps, boost, swipe, _ = choose(view, self.memory)
        # Only the plan's first touch is played: the next frame plans again on what it shows.
        if swipe:
            x = 200 if p["facingRight"] else 520
            x2 = x - 160 if p["facingRight"] else x + 160
            first, *self.queue = [s.format(x=x, x2=x2) for s in SWIPE]
            return first
        if 0 in taps or boost == 0:
            # The tap acts when the finger lifts, in the next frame: the view shows it only
            # after that, and a second tap meanwhile would be a boost.
            self.queue = [""]
            return TAP
        return ""


class Climb:
    """How far the knight has climbed: the floors (each floor object of the tower) at or below
    the highest place it has stood, not counting the one it started on."""

    def __init__(self):
        self.floors = {}  # id -> base height, of every floor seen
        self.start = None
        self.top = None

    def update(self, view):
        p = view["player"]
        for floor in view["floors"]:
            self.floors.setdefault(floor["id"], floor["y"])
        if p["grounded"] and not p["dead"]:
            if self.start is None:
                self.start = p["y"]
            self.top = p["y"] if self.top is None else max(self.top, p["y"])

    def count(self):
        if self.top is None:
            return 0
        return sum(1 for y in self.floors.values() if self.start + 0.5 < y <= self.top + 0.5)


def near_death(view):
    """What was nearest the knight on its last frame alive: " by KIND at (x, y)"."""
    if not view or "player" not in view:
        return ""
    p = view["player"]
    best = None
    for item in view["enemies"] + view["hazards"]:
        b = item["box"]
        d = max(b[0] - p["x"], p["x"] - b[2], 0) + max(b[1] - p["y"] - 3, p["y"] + 3 - b[3], 0)
        if best is None or d < best[0]:
            best = (d, item["kind"])
    return f" near {best[1]} at frame {view['frame']}" if best else f" with nothing in view at frame {view['frame']}"


def play(binary, seed, target, frames, data_dir=None, trace=False, floor=None, watch=None):
    """Plays one seed; `watch`, when given, is called with every frame's view."""
    game = AgentGame(binary, seed, data_dir, () if floor is None else ("--play", "--floor", str(floor)))
    bot = Bot()
    climb = Climb()
    view = game.step()
    last = last_alive = view
    how = "frame limit"
    recent = []
    while view:
        last = view
        if watch:
            watch(view)
        p = view.get("player")
        if p and p["dead"]:
            how = "died" + near_death(last_alive)
            break
        last_alive = view
        if p and p["started"]:
            climb.update(view)
        if climb.count() >= target:
            how = "target reached"
            break
        if view["frame"] >= frames:
            break
        line = bot.decide(view)
        if trace:
            near = [(i["kind"], [round(v, 1) for v in center(i["box"])],
                     [round(v, 1) for v in bot.memory.velocity(i)]) for i in view["hazards"]
                    if p and abs(center(i["box"])[1] - p["y"]) < 25 and abs(center(i["box"])[0] - p["x"]) < 25]
            recent.append((view, line + "  " + str(getattr(choose, "last", "")) + " " + str(near)))
            choose.last = ""
            del recent[:-400]
        view = game.step(line)
    if view is None:
        how = "the game ended"
    game.close()
    climbed = climb.count()
    p = last.get("player", {}) if last else {}
    if trace and how != "target reached":
        for v, line in recent[-int(os.environ.get("TRACE_FRAMES", "40")):]:
            q = v["player"]
            print(f"  {v['frame']} view {v['view'][1]:.1f}..{v['view'][3]:.1f} "
                  f"floors {[f['y'] for f in v['floors']]} x {q['x']:.1f} y {q['y']:.1f} vy {q['vy']:.1f} "
                  f"g {q['grounded']} b {q['boosting']} w {q['inWater']} {line}", file=sys.stderr)
    return climbed, p.get("y"), last.get("score") if last else None, last["frame"] if last else 0, how


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--target", type=int, default=26, help="floors to climb (default 26: past floor 25)")
    parser.add_argument("--frames", type=int, default=12000)
    parser.add_argument("--data-dir")
    parser.add_argument("--trace", action="store_true", help="print the last frames before a death")
    parser.add_argument("--floor", type=int, help="a development aid: start the run there (--play --floor N)")
    args = parser.parse_args()
    floors, height, score, frame, how = play(args.binary, args.seed, args.target, args.frames, args.data_dir,
                                             args.trace, args.floor)
    print(f"seed {args.seed}: floors {floors} (height {height}, score {score}, frame {frame}, {how})")
    return 0 if floors >= args.target else 1


if __name__ == "__main__":
    sys.exit(main())
