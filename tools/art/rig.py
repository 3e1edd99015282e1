"""The knight's rig: where each body part turns and where it sits on the character.

Coordinates:
- a part's pivot is in art pixels from the part's top-left corner, y down (image space);
- a joint is in art pixels from the character's origin, the centre of the feet, y up.
Placing a part so its pivot lands on its joint gives the standing pose; every pivot and
joint is chosen so that this lands on whole pixels.
"""
import math

from pixels import Image

SKIN_DIR = 'Skins/BM_knight'

# part name -> (sprite file, pivot, what the pivot is)
PARTS = {
    'body': ('0_body.png', (5.0, 7.0), 'waist, just above the belt'),
    'hat': ('1_hat.png', (6.0, 9.0), 'neck: bottom centre of the helmet'),
    'arm': ('2_arm.png', (2.0, 1.5), 'shoulder'),
    'hand': ('3_hand.png', (2.0, 0.5), 'wrist'),
    'leg': ('4_leg.png', (2.0, 1.0), 'hip'),
}

# The eight renderers, back to front. 'left' limbs sit behind the body, 'right' ones in
# front; both use the same sprite. A hand hangs from its arm: 'parent' names the arm and
# the joint is where the wrist is when the arm hangs straight down.
RENDERERS = [
    ('arm_left', 'arm', 'left', None, (-2.0, 12.5)),
    ('hand_left', 'hand', 'left', 'arm_left', (-2.0, 9.5)),
    ('leg_left', 'leg', 'left', None, (-2.0, 5.0)),
    ('leg_right', 'leg', 'right', None, (1.0, 5.0)),
    ('body', 'body', None, None, (0.0, 7.0)),
    ('hat', 'hat', None, 'body', (1.0, 13.0)),
    ('arm_right', 'arm', 'right', None, (2.0, 12.5)),
    ('hand_right', 'hand', 'right', 'arm_right', (2.0, 9.5)),
]

# Poses for the preview only: renderer -> degrees, counter-clockwise on screen.
# 'lift' raises the whole upper body (body, hat, arms) by whole art pixels.
POSES = [
    ('stand', {}, 0),
    ('run', {'leg_right': 35, 'leg_left': -30, 'arm_right': -35, 'arm_left': 40,
             'body': -4}, 0),
    ('run2', {'leg_right': -25, 'leg_left': 30, 'arm_right': 35, 'arm_left': -30}, 1),
    ('jump', {'leg_right': 45, 'leg_left': -15, 'arm_right': 115, 'arm_left': 55}, 1),
    ('stomp', {'leg_right': 10, 'leg_left': -10, 'arm_right': 150, 'arm_left': -150}, 0),
]


def layout(sizes):
    """The knight's entry for art_layout.json; sizes maps sprite file -> (w, h)."""
    parts = {}
    for name, (sprite, pivot, what) in PARTS.items():
        parts[name] = {'sprite': SKIN_DIR + '/' + sprite, 'size': list(sizes[sprite]),
                       'pivot': list(pivot), 'pivot_is': what}
    renderers = []
    for z, (name, part, side, parent, joint) in enumerate(RENDERERS):
        entry = {'name': name, 'part': part, 'z': z, 'joint': list(joint)}
        if side:
            entry['side'] = side
        if parent:
            pj = dict((r[0], r[4]) for r in RENDERERS)[parent]
            entry['parent'] = parent
            entry['joint_from_parent'] = [joint[0] - pj[0], joint[1] - pj[1]]
        renderers.append(entry)
    return {'coordinates': {
                'pivot': 'art px from the part image top-left, y down',
                'joint': 'art px from the character origin (centre of the feet), y up',
                'joint_from_parent': 'art px from the parent joint, y up, parent unrotated',
                'z': 'draw order, 0 first (furthest back)'},
            'height': 22, 'faces': 'right',
            'parts': parts, 'renderers': renderers}


def _rotate(v, deg):
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def compose(part_images, angles, lift, box):
    """Draws the rig into an image covering box = (x0, y0, x1, y1) in character space.

    Each part is rotated about its pivot and sampled nearest-neighbour, the way the game
    draws it; a hand follows the rotation of its arm.
    """
    x0, y0, x1, y1 = box
    out = Image(x1 - x0, y1 - y0)
    joints = dict((r[0], r[4]) for r in RENDERERS)
    upper = ('body', 'hat', 'arm_left', 'arm_right', 'hand_left', 'hand_right')
    placed = {}
    for name, part, _, parent, joint in RENDERERS:
        jx, jy = joint
        if name in upper:
            jy += lift
        angle = angles.get(name, 0)
        if parent:
            px, py = placed[parent]
            d = _rotate((joint[0] - joints[parent][0], joint[1] - joints[parent][1]),
                        angles.get(parent, 0))
            jx, jy = px + d[0], py + d[1]
            angle += angles.get(parent, 0)
        placed[name] = (jx, jy)
        img = part_images[part]
        pivx, pivy = PARTS[part][1]
        for oy in range(out.h):
            for ox in range(out.w):
                wx, wy = x0 + ox + 0.5, y1 - oy - 0.5
                d = _rotate((wx - jx, wy - jy), -angle)
                sx, sy = pivx + d[0], pivy - d[1]
                c = img.get(math.floor(sx), math.floor(sy))
                if c[3]:
                    out.set(ox, oy, c)
    return out
