"""Procedural art: the large regular pieces (sky, water, mountains) and the pieces that
are a drawn shape plus a hand-drawn icon (round buttons, sign boards, the title).
Every recipe uses palette colours only and no randomness, so the output never drifts.
"""
import math

from pixels import Image

# Sky bands from the top of the screen down: (palette char, rows). The strip is
# stretched sideways in game, so any dither would smear into stripes: the bands meet
# on hard edges, the classic banded pixel sky. The fourth band borrows the near
# mountains' colour; those sit lower, on the palest band, and carry a light rim.
SKY_BANDS = [('1', 56), ('7', 52), ('2', 60), ('6', 56), ('3', 96)]


def sky(pal):
    img = Image(4, sum(rows for _, rows in SKY_BANDS))
    y = 0
    for ch, rows in SKY_BANDS:
        for _ in range(rows):
            for x in range(4):
                img.set(x, y, pal[ch])
            y += 1
    return img


# Water: the body is see-through so floors and the sky show behind it.
WATER_SURFACE_ALPHA = 235
WATER_RIPPLE_ALPHA = 190
WATER_BODY_ALPHA = 140   # about 0.55
WATER_GLINT_ALPHA = 170


def water(pal, surface):
    img = Image(8, 8)
    body = (pal['u'][0], pal['u'][1], pal['u'][2], WATER_BODY_ALPHA)
    for y in range(8):
        for x in range(8):
            img.set(x, y, body)
    glints = [(1, 4), (2, 4), (5, 6), (6, 1), (7, 1)]
    deep = [(0, 7), (3, 2), (4, 2), (4, 6)]   # denser water, for a little movement
    for x, y in glints:
        c = pal['w']
        img.set(x, y, (c[0], c[1], c[2], WATER_GLINT_ALPHA // 2))
    for x, y in deep:
        c = pal['u']
        img.set(x, y, (c[0], c[1], c[2], WATER_BODY_ALPHA + 45))
    if surface:
        light = pal['w']
        for x in range(8):
            img.set(x, 0, (light[0], light[1], light[2], WATER_SURFACE_ALPHA))
        for x in (0, 1, 4, 5):
            img.set(x, 1, (light[0], light[1], light[2], WATER_RIPPLE_ALPHA))
        for x in (2, 3, 6, 7):
            c = pal['u']
            img.set(x, 1, (c[0], c[1], c[2], WATER_RIPPLE_ALPHA))
    return img


def _ridge(width, waves, base, x):
    """Height of a mountain line at column x; whole waves per width keep it tileable."""
    h = base
    for count, amp, phase in waves:
        h += amp * math.sin(2 * math.pi * count * x / width + phase)
    return int(round(h))


def mountains(pal, width, height, waves, base, body, light, shadow, snow=None):
    """A tileable silhouette band lit from the top left: faces rising to the right catch
    a light rim; below each peak a shadow wedge widens down the face falling away; the
    highest peaks keep snow."""
    img = Image(width, height)
    tops = [_ridge(width, waves, base, x) for x in range(width)]
    snow_line = max(tops) - 3
    # columns since the last peak, walking right and wrapping so the tile joins up
    since_peak = [0] * width
    start = max(range(width), key=lambda x: tops[x])
    run = 0
    for i in range(1, width + 1):
        x = (start + i) % width
        run = run + 1 if tops[x] <= tops[(x - 1) % width] else 0
        since_peak[x] = run
    for x in range(width):
        t = height - tops[x]
        slope = tops[(x + 1) % width] - tops[(x - 1) % width]
        shade_depth = 2 + since_peak[x] * 3 // 4 if since_peak[x] else 0
        for y in range(max(t, 0), height):
            depth = y - t
            ch = body
            if slope > 0 and depth < 1 + (slope > 1):
                ch = light
            elif depth < shade_depth:
                ch = shadow
            if snow and tops[x] >= snow_line and depth < 2 + (x % 2):
                ch = snow
            img.set(x, y, pal[ch])
    return img


def disc(pal, size, face, light, shadow, rim):
    """A round button face: outline, a rim tone, and a dome lit from the top left."""
    img = Image(size, size)
    c = (size - 1) / 2.0
    r = size / 2.0
    lx = ly = c - r * 0.4          # where the light hits the dome
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > r - 0.5:
                continue
            if d > r - 1.6:
                ch = 'K'
            elif d > r - 3.2:
                # the rim catches the light on its upper-left arc only
                ch = 'W' if x + y < size * 0.55 else rim
            else:
                dl = math.hypot(x - lx, y - ly) / r
                ch = 'W' if dl < 0.18 else light if dl < 0.62 else face if dl < 1.12 else shadow
            img.set(x, y, pal[ch])
    return img


def stamp_centred(img, icon, dy=0):
    img.blit(icon, (img.w - icon.w) // 2, (img.h - icon.h) // 2 + dy)
    return img


def sign_board(pal, icon):
    """A 20x16 plank sign on a post, the pictogram centred on the board."""
    img = Image(20, 16)
    board_h = 13
    for y in range(board_h):
        for x in range(20):
            corner = (x in (0, 19)) and (y in (0, board_h - 1))
            if corner:
                continue
            edge = x in (0, 19) or y in (0, board_h - 1)
            if edge:
                ch = 'K'
            elif y == 1 or x == 1:
                ch = 'E'
            elif y == board_h - 2 or x == 18:
                ch = 'b'
            elif y == 6:
                ch = 'b'       # the seam between the two planks
            else:
                ch = 'B'
            img.set(x, y, pal[ch])
    for y in range(board_h, 16):
        for x in (8, 9, 10, 11):
            ch = 'K' if x in (8, 11) else ('E' if x == 9 else 'b')
            img.set(x, y, pal[ch])
    img.blit(icon, (20 - icon.w) // 2, 1 + (board_h - 2 - icon.h) // 2)
    return img


def logo(pal, glyphs, word, block=3, gap=4):
    """Chunky gold title: blocks of block x block art pixels, letters gap px apart, a
    one-pixel dark outline, light on the top rows of each letter, shade on the bottom
    ones, and a dark drop to the bottom right."""
    widths = [len(glyphs[ch][0]) for ch in word]
    rows = len(glyphs[word[0]])
    inner_w = sum(widths) * block + gap * (len(word) - 1)
    inner_h = rows * block
    drop = 2
    w, h = inner_w + 2 + drop, inner_h + 2 + drop
    img = Image(w, h)
    fill = set()
    gx = 0
    for ch, gw in zip(word, widths):
        for ry, row in enumerate(glyphs[ch]):
            for rx, cell in enumerate(row):
                if cell == 'X':
                    for by in range(block):
                        for bx in range(block):
                            fill.add((1 + gx + rx * block + bx, 1 + ry * block + by))
        gx += gw * block + gap
    def near(pts, x, y):
        return any((x + dx, y + dy) in pts for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    outline = set((x, y) for x in range(w) for y in range(h)
                  if (x, y) not in fill and near(fill, x, y))
    body = fill | outline
    for x, y in sorted(body):
        for d in range(1, drop + 1):
            if (x + d, y + d) not in body:
                img.set(x + d, y + d, pal['K'] if d == drop else pal['b'])
    for x, y in outline:
        img.set(x, y, pal['K'])
    top_y = min(y for _, y in fill)
    bottom_y = max(y for _, y in fill)
    for x, y in fill:
        ch = 'G'
        if (x, y - 1) not in fill or y - top_y < 7:
            ch = 'Y'
        if (x, y + 1) not in fill or bottom_y - y < 5:
            ch = 'g'
        if (x - 1, y) not in fill and (x, y - 1) not in fill:
            ch = 'W'
        img.set(x, y, pal[ch])
    return img


# The app icon: a tile of banded sky over a strip of solid ground, the knight leaping in
# front, a dark outline round the rounded square. 32 art px, written x8 (256 px) for the
# desktop; the game also sets it as its window icon.
ICON_ART_PX = 32
ICON_SCALE = 8
ICON_SKY = [('1', 7), ('7', 6), ('2', 7), ('6', 5)]   # rows from the top, then the ground
ICON_CORNER = 4


def app_icon(pal, knight, ground):
    n = ICON_ART_PX
    tile = Image(n, n)
    y = 0
    for ch, rows in ICON_SKY:
        for _ in range(rows):
            for x in range(n):
                tile.set(x, y, pal[ch])
            y += 1
    for x in range(0, n, ground.w):
        tile.blit(ground, x, y)
    tile.blit(knight, (n - knight.w) // 2, y - knight.h + 1)
    # Round the corners and outline the edge.
    out = Image(n, n)
    r = ICON_CORNER
    for yy in range(n):
        for xx in range(n):
            cx = min(max(xx, r - 0.5), n - r - 0.5)
            cy = min(max(yy, r - 0.5), n - r - 0.5)
            d = math.hypot(xx - cx, yy - cy)
            if d > r:
                continue
            edge = d > r - 1 or xx in (0, n - 1) or yy in (0, n - 1)
            out.set(xx, yy, pal['K'] if edge else tile.get(xx, yy))
    return out.scaled(ICON_SCALE)
