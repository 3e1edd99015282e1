"""Shapes the front end's art is built from: outlines, rounded boxes, pills, pictograms made
of lines and triangles, and small lettering. Palette colours only, no randomness.

Sizes are in art pixels (1 art pixel = 4 logical pixels on the 720x1280 screen).
"""
import math

from pixels import Image

# Tones of a material, light to dark: face highlight, face, face shadow, the button's side.
STEEL = ('H', 'S', 'T', 'T')
BLUE = ('a', 'c', 'd', 'd')
GREEN = ('L', 'M', 'f', 'f')
CRIMSON = ('C', 'R', 'Q', 'Q')
GREY = ('S', 'T', 'k', 'x')


def outlined(pal, img, ink='K'):
    """The image padded by one pixel with an ink outline round every visible pixel
    (8-neighbourhood), so a pictogram reads on any face."""
    out = Image(img.w + 2, img.h + 2)
    out.blit(img, 1, 1)
    inked = out.copy()
    for y in range(out.h):
        for x in range(out.w):
            if out.get(x, y)[3]:
                continue
            if any(out.get(x + dx, y + dy)[3] for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                inked.set(x, y, pal[ink])
    return inked


def paint(pal, w, h, chooser):
    """An image whose pixel (x, y) is the palette character chooser(x, y) returns (None:
    transparent)."""
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            ch = chooser(x, y)
            if ch:
                img.set(x, y, pal[ch])
    return img


def in_round_rect(x, y, w, h, r):
    """Whether the centre of pixel (x, y) lies in a w x h box with corners of radius r."""
    px, py = x + 0.5, y + 0.5
    if not (0 <= px <= w and 0 <= py <= h):
        return False
    cx = min(max(px, r), w - r)
    cy = min(max(py, r), h - r)
    return math.hypot(px - cx, py - cy) <= r + 0.01


def pill(pal, w, h, tones, radius=None, lip=3, shine=True):
    """A button background: ink outline, a face lit from the top left and, below it, `lip`
    rows of the button's darker side, the depth a press pushes in. Shading depends only on
    the distance to the edges, so the middle columns repeat and the art 9-slices cleanly
    with a border of radius + 2 pixels."""
    light, face, shadow, side = tones
    r = radius if radius is not None else min(h // 2, 8)
    body = lambda x, y: in_round_rect(x, y, w, h, r)
    top = lambda x, y: in_round_rect(x, y, w, h - lip, r)

    def choose(x, y):
        if not body(x, y):
            return None
        if not all(body(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            return 'K'
        if not top(x, y):
            return side                      # the lip under the face
        if lip and not top(x, y + 1):
            return 'K'                       # the line between face and lip
        if not top(x, y + 2) or not top(x + 2, y):
            return shadow                    # bottom and right rim of the face
        if not top(x, y - 2):
            return 'W' if shine and r - 1 <= x <= r + 2 else light
        if not top(x - 2, y):
            return light                     # left rim
        return face
    return paint(pal, w, h, choose)


def stamp(img, icon, dx=0, dy=0):
    img.blit(icon, (img.w - icon.w) // 2 + dx, (img.h - icon.h) // 2 + dy)
    return img


def shape(pal, w, h, inside, fill='W'):
    """A w x h pictogram: `fill` wherever inside(x + 0.5, y + 0.5) holds."""
    return paint(pal, w, h, lambda x, y: fill if inside(x + 0.5, y + 0.5) else None)


def triangle(pal, w, h, direction, fill='W'):
    """A solid triangle pointing 'right', 'left', 'up' or 'down'."""
    def inside(x, y):
        if direction in ('right', 'left'):
            u = x / w if direction == 'right' else 1 - x / w
            return abs(y - h / 2) <= (1 - u) * h / 2 + 0.25
        v = y / h if direction == 'down' else 1 - y / h
        return abs(x - w / 2) <= (1 - v) * w / 2 + 0.25
    return shape(pal, w, h, inside, fill)


def near_segment(px, py, ax, ay, bx, by, half):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / float(vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy) <= half


def ring_arc(x, y, cx, cy, radius, half, from_deg, to_deg):
    """Whether (x, y) lies on a ring of `radius` +- half between two angles (degrees,
    counter-clockwise from the right, y up on screen)."""
    d = math.hypot(x - cx, y - cy)
    if abs(d - radius) > half:
        return False
    a = math.degrees(math.atan2(cy - y, x - cx)) % 360
    lo, hi = from_deg % 360, to_deg % 360
    return lo <= a <= hi if lo <= hi else a >= lo or a <= hi


def star_points(cx, cy, outer, inner, points=5, turn=90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star(pal, size, tones=('W', 'Y', 'G', 'g')):
    """A five-pointed star shaded from the top left: the shine, light, base and shadow."""
    c = size / 2.0
    pts = star_points(c, c + size * 0.04, size / 2.0, size * 0.22)
    shine, light, base, dark = tones

    def choose(x, y):
        px, py = x + 0.5, y + 0.5
        if not in_polygon(px, py, pts):
            return None
        u = (px - c) + (py - c)
        return shine if u < -size * 0.45 else light if u < -size * 0.05 else base if u < size * 0.3 else dark
    return paint(pal, size, size, choose)


def text(pal, glyphs, word, fill='W', block=1, gap=1):
    """A word in the small capital font, each cell block x block pixels, not outlined."""
    cells = [glyphs.get('small/' + ch) for ch in word]
    widths = [len(g[0]) if g else 2 for g in cells]
    w = sum(widths) * block + gap * (len(word) - 1)
    img = Image(w, 5 * block)
    x0 = 0
    for g, gw in zip(cells, widths):
        if g:
            for ry, row in enumerate(g):
                for rx, cell in enumerate(row):
                    if cell == 'X':
                        for by in range(block):
                            for bx in range(block):
                                img.set(x0 + rx * block + bx, ry * block + by, pal[fill])
        x0 += gw * block + gap
    return img


def recolour(pal, img, mapping):
    """The image with every pixel of a colour in `mapping` (palette char -> palette char)
    painted in the other colour, alpha kept."""
    back = {pal[ch][:3]: ch for ch in pal.by_char}
    out = img.copy()
    for i, c in enumerate(img.px):
        if c[3]:
            ch = back.get(c[:3])
            if ch in mapping:
                n = pal[mapping[ch]]
                out.px[i] = (n[0], n[1], n[2], c[3])
    return out


def silhouette(pal, img, ch='W'):
    """Every visible pixel in one colour, alpha kept: a shape to tint."""
    out = img.copy()
    col = pal[ch]
    for i, c in enumerate(img.px):
        if c[3]:
            out.px[i] = (col[0], col[1], col[2], c[3])
    return out


def glow(pal, w, h, core='Y', edge='G', peak=210, power=1.8):
    """A soft elliptical glow: the core colour in the middle fading to clear at the rim."""
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            d = math.hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0))
            if d >= 1:
                continue
            a = int(round(peak * (1 - d) ** power))
            if a <= 0:
                continue
            c = pal[core] if d < 0.45 else pal[edge]
            img.set(x, y, (c[0], c[1], c[2], a))
    return img
