"""The two bosses' sprites, drawn from shapes rather than by hand: they are larger than the
floors' enemies, so their grids are painted here from ellipses and polygons in the palette's
characters, shaded light from the top left, then given the 1-pixel dark outline every
touchable thing has.

The dragon is moss green with purple horns and wings and white eyes; its fire is the danger
palette. The shield boss is a purple iron cannon with moss trim; its weak points are pale
purple crystals with a white shine, the one bright thing on it, so they read as "hit here".
"""
from pixels import grid_image

# Materials: light, base and shadow characters of the palette.
MOSS = ('N', 'n', 'z')
PURPLE = ('P', 'V', 'v')
EARTH = ('E', 'B', 'b')
STEEL = ('H', 'S', 'T')
FIRE = ('o', 'O', 'D')


class Grid:
    """A w x h character grid, '.' transparent, painted by shapes."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [['.'] * w for _ in range(h)]

    def put(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x] = ch

    def get(self, x, y):
        return self.rows[y][x] if 0 <= x < self.w and 0 <= y < self.h else '.'

    def ellipse(self, cx, cy, rx, ry, mat, light=0.3):
        for y in range(self.h):
            for x in range(self.w):
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if nx * nx + ny * ny <= 1:
                    self.put(x, y, shade(mat, nx, ny, light))

    def polygon(self, points, mat, light=0.3):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        rx = max(1, (max(xs) - min(xs)) / 2)
        ry = max(1, (max(ys) - min(ys)) / 2)
        for y in range(self.h):
            for x in range(self.w):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, shade(mat, (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry, light))

    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, ch)

    def outline(self):
        """A dark pixel on every transparent pixel next to a painted one (4-neighbours)."""
        edge = [(x, y) for y in range(self.h) for x in range(self.w)
                if self.get(x, y) == '.' and any(self.get(x + dx, y + dy) not in '.K'
                                                 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.put(x, y, 'K')
        return self

    def mirror_x(self):
        out = Grid(self.w, self.h)
        out.rows = [list(reversed(r)) for r in self.rows]
        return out

    def image(self, pal):
        return grid_image([''.join(r) for r in self.rows], pal)


def shade(mat, nx, ny, light):
    """Light from the top left: the side facing it light, the far side shadow."""
    d = -(nx * 0.6 + ny * 0.8)
    if d > light:
        return mat[0]
    if d < -light - 0.15:
        return mat[2]
    return mat[1]


def inside(points, x, y):
    hit = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


# --- The dragon ---------------------------------------------------------------------------

def dragon_head(open_mouth):
    """Looking down at the floor: horns up, eyes over a snout whose mouth is at the bottom."""
    g = Grid(38, 34)
    g.polygon([(9, 9), (2, 0), (4, 0), (14, 6)], PURPLE)        # horns
    g.polygon([(29, 9), (36, 0), (34, 0), (24, 6)], PURPLE)
    g.ellipse(19, 13, 14, 10, MOSS)                            # skull
    g.ellipse(5, 16, 4, 3, MOSS)                                # cheek frills
    g.ellipse(33, 16, 4, 3, MOSS)
    g.ellipse(19, 23, 9, 8, MOSS, light=0.45)                   # snout
    for x0 in (9, 23):                                          # brows, eyes, pupils looking down
        g.rect(x0, 9, x0 + 6, 10, 'z')
        g.ellipse(x0 + 3, 13, 3, 2.2, ('W', 'W', 'W'))
        g.rect(x0 + 2, 13, x0 + 4, 15, 'K')
    g.rect(15, 25, 17, 26, 'K')                                 # nostrils
    g.rect(21, 25, 23, 26, 'K')
    if open_mouth:                                              # the wind-up: fire in the jaws
        g.ellipse(19, 30, 6, 3.5, ('r', 'r', 'r'))
        g.ellipse(19, 30, 4, 2.2, FIRE, light=0.1)
        g.put(19, 29, 'o')
    else:
        g.rect(14, 29, 25, 30, 'z')
        g.put(16, 30, 'W')                                      # fangs
        g.put(22, 30, 'W')
    return g.outline()


def dragon_hand():
    """A claw reaching down, talons pale; drawn for the right hand, mirrored for the left."""
    g = Grid(20, 20)
    g.ellipse(10, 7, 8, 6.5, MOSS)
    g.rect(8, 0, 13, 3, 'n')                                    # wrist
    for x in (3, 8, 13):                                        # three talons
        g.polygon([(x, 11), (x + 4, 11), (x + 2, 18)], ('W', 'H', 'S'), light=0.2)
    g.ellipse(15, 6, 3, 2.5, MOSS, light=0.5)                   # thumb
    return g.outline()


def dragon_wings():
    """Spread behind the head: two bat wings of purple membrane on moss bones."""
    g = Grid(124, 46)
    for side in (-1, 1):
        c = 62
        pts = [(c, 18), (c + side * 18, 4), (c + side * 44, 0), (c + side * 61, 8),
               (c + side * 54, 20), (c + side * 46, 16), (c + side * 40, 30),
               (c + side * 30, 24), (c + side * 22, 38), (c + side * 14, 30)]
        g.polygon(pts if side > 0 else list(reversed(pts)), PURPLE, light=0.55)
        for tip in ((61, 8), (46, 16), (30, 24)):               # the bones from shoulder to tips
            sx, sy = c + side * 16, 10
            tx, ty = c + side * tip[0], tip[1]
            for i in range(41):
                t = i / 40
                g.put(round(sx + (tx - sx) * t), round(sy + (ty - sy) * t), 'z')
    g.ellipse(62, 22, 12, 14, MOSS)                             # neck and chest behind the head
    for y in range(14, 34, 4):                                  # belly scales
        g.rect(58, y, 67, y + 1, 'N')
    return g.outline()


def fireball(frame):
    g = Grid(12, 12)
    g.ellipse(6, 6, 5.5, 5.5, ('o', 'O', 'D'), light=0.1)
    g.ellipse(5, 5, 2.5, 2.5, ('W', 'o', 'o'))
    if frame:
        g.put(1, 3, 'O')
        g.put(10, 8, 'D')
    return g.outline()


# --- The shield boss ----------------------------------------------------------------------

def cannon_body():
    """The sliding fortress cannon: a purple hull hanging from the rail, muzzle pointing down."""
    g = Grid(72, 28)
    g.rect(20, 0, 52, 3, 'v')                                   # the rail carriage
    for x in (24, 46):
        g.ellipse(x + 1, 2, 3, 3, STEEL)                        # wheels on the rail
    g.ellipse(36, 12, 34, 10, PURPLE)                           # hull
    g.rect(4, 12, 68, 14, 'n')                                  # moss trim
    for x in range(8, 66, 8):
        g.put(x, 10, 'K')                                       # rivets
    g.polygon([(29, 18), (43, 18), (40, 27), (32, 27)], PURPLE, light=0.6)   # muzzle
    g.rect(32, 25, 40, 27, 'K')
    for x0 in (26, 42):                                         # two bright eyes over the muzzle
        g.ellipse(x0 + 2, 7, 2.5, 2, ('W', 'W', 'W'))
        g.rect(x0 + 1, 7, x0 + 3, 9, 'K')
    return g.outline()


def muzzle_glow():
    """The shield boss's tell: fire filling its muzzle just before a drop."""
    g = Grid(12, 8)
    g.ellipse(6, 3, 5.5, 4, ('o', 'O', 'D'), light=0.1)
    g.ellipse(6, 2, 3, 2, ('W', 'o', 'o'))
    return g


def shield_plate():
    """The shield that drops under the hull: heavy moss-green armour, studded."""
    g = Grid(76, 7)
    g.rect(1, 1, 75, 6, 'n')
    g.rect(1, 1, 75, 2, 'N')
    g.rect(1, 5, 75, 6, 'z')
    for x in range(4, 74, 6):
        g.put(x, 3, 'H')
    return g.outline()


def gem():
    """A weak point: a pale purple crystal with a white shine."""
    g = Grid(12, 14)
    g.polygon([(6, 0), (12, 5), (6, 14), (0, 5)], ('W', 'P', 'V'), light=0.25)
    g.rect(4, 3, 5, 6, 'W')
    return g.outline()


def pikeman(frame):
    """The foot soldier: a moss-green trooper in a purple helmet with a pike held upright."""
    g = Grid(18, 24)
    g.rect(14, 0, 15, 20, 'B')                                  # pike shaft, tip on top
    g.polygon([(13, 3), (14.5, -1), (16, 3)], ('H', 'S', 'T'), light=0.1)
    g.ellipse(8, 6, 5, 4.5, PURPLE)                             # helmet
    g.rect(4, 7, 13, 9, 'v')
    g.rect(9, 8, 12, 9, 'W')                                    # the eye slit looking ahead (+x)
    g.ellipse(8, 13, 5, 4.5, MOSS)                              # body
    g.rect(11, 11, 15, 13, 'n')                                 # arm to the pike
    step = 1 if frame else -1
    g.rect(5 + step, 17, 7 + step, 22, 'z')                     # legs in opposition
    g.rect(9 - step, 17, 11 - step, 22, 'z')
    return g.outline()


def lid_tile():
    """The boss floor's lid: an iron-banded beam of dark earth, riveted; repeats sideways."""
    g = Grid(16, 8)
    g.rect(0, 0, 16, 8, 'B')
    g.rect(0, 0, 16, 1, 'E')
    g.rect(0, 7, 16, 8, 'b')
    g.rect(7, 0, 9, 8, 'T')
    g.put(3, 3, 'K')
    g.put(12, 4, 'K')
    return g


def build(pal):
    """{path under assets/: Image} for every boss sprite."""
    hand = dragon_hand()
    out = {
        'Bosses/dragon_head.png': dragon_head(False),
        'Bosses/dragon_head_open.png': dragon_head(True),
        'Bosses/dragon_hand_r.png': hand,
        'Bosses/dragon_hand_l.png': hand.mirror_x(),
        'Bosses/dragon_wings.png': dragon_wings(),
        'Bosses/fireball_0.png': fireball(0),
        'Bosses/fireball_1.png': fireball(1),
        'Bosses/cannon.png': cannon_body(),
        'Bosses/shield.png': shield_plate(),
        'Bosses/muzzle_glow.png': muzzle_glow(),
        'Bosses/gem.png': gem(),
        'Bosses/pikeman_0.png': pikeman(0),
        'Bosses/pikeman_1.png': pikeman(1),
        'Bosses/lid.png': lid_tile(),
    }
    return {path: g.image(pal) for path, g in out.items()}
