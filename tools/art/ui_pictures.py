"""The front end's pictures: celebration rays, crates, the coin store's packs, the splash
backdrop, the sandbox advert's card and the characters' portraits, composed from the
scenery, items and skins already drawn. Sizes in art pixels (x4 on screen).
"""
import math

import rig
import ui_shapes as sh
from pixels import Image, grid_image

# The characters and their order in the shop.
CHARACTERS = ['knight', 'viking', 'ninja', 'wizard', 'pirate', 'robot']
PORTRAIT = 40      # 160 logical pixels

def star_burst(pal, size=96, rays=12, heart=True):
    """Celebration rays: soft gold spokes round a white heart, clear at the rim. Without the
    heart the middle is a soft gold glow, for a prize that does not cover the whole middle
    (a white disc peeping past a pile of coins reads as a fault of the picture)."""
    img = Image(size, size)
    c = size / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy) / c
            if d >= 1:
                continue
            a = (math.atan2(dy, dx) / (2 * math.pi) * rays) % 1.0
            on_ray = abs(a - 0.5) < 0.22 + 0.1 * (1 - d)
            alpha = (1 - d) ** 1.2
            if d < 0.16:
                colour, alpha = (pal['W'], 0.95) if heart else (pal['Y'], 0.5)
            elif on_ray:
                colour, alpha = pal['Y' if d < 0.5 else 'G'], alpha * 0.9
            else:
                colour, alpha = pal['Y'], max(0.0, 0.5 - d) * 0.5
            if alpha > 0.02:
                img.set(x, y, (colour[0], colour[1], colour[2], int(round(255 * alpha))))
    return img


def crate(pal, wood, bands, plate, w=36, h=30, lid_h=9):
    """A closed crate: a lid over a planked box, two upright bands and a clasp."""
    img = Image(w, h)
    light, base, dark = wood
    band_l, band_b, band_d = bands

    def box(x0, y0, x1, y1, planks):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y in (y0, y1):
                    ch = 'K'
                elif x in (x0 + 8, x0 + 9, x1 - 9, x1 - 8):
                    ch = band_l if x in (x0 + 8, x1 - 9) else band_d if y >= y1 - 2 else band_b
                elif y == y0 + 1 or x == x0 + 1:
                    ch = light
                elif y >= y1 - 2 or x >= x1 - 1:
                    ch = dark
                elif planks and (x - x0) % 6 == 0:
                    ch = dark
                else:
                    ch = base
                img.set(x, y, pal[ch])
    box(2, lid_h - 1, w - 3, h - 1, True)
    box(0, 0, w - 1, lid_h, False)
    cx = w // 2 - 3
    for y in range(lid_h - 3, lid_h + 5):
        for x in range(cx, cx + 6):
            edge = x in (cx, cx + 5) or y in (lid_h - 3, lid_h + 4)
            hole = x in (cx + 2, cx + 3) and lid_h - 1 <= y <= lid_h + 2
            ch = 'K' if edge or hole else plate[0] if y == lid_h - 2 else plate[1]
            img.set(x, y, pal[ch])
    return img


CRATES = [
    (('E', 'B', 'b'), ('H', 'S', 'T'), ('Y', 'G')),   # wood bound in steel
    (('H', 'S', 'T'), ('Y', 'G', 'g'), ('Y', 'G')),   # steel bound in gold
    (('Y', 'G', 'g'), ('C', 'R', 'Q'), ('W', 'H')),   # gold bound in crimson
]


def coin(pal, size=7):
    img = Image(size, size)
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > size / 2.0 - 0.2:
                continue
            if d > size / 2.0 - 1.2:
                ch = 'K'
            else:
                u = (x - c) + (y - c)
                ch = 'W' if (x, y) == (2, 2) else 'Y' if u < -1 else 'G' if u < 2 else 'g'
            img.set(x, y, pal[ch])
    return img


def coin_stack(pal, coins):
    """Coins lying flat, one above the other: each a gold rim over a darker edge."""
    w, h = 10, 3 * coins + 3
    img = Image(w, h)
    for i in range(coins):
        y = h - 4 - 3 * i
        rows = [('.KKKKKKKK.', 0), ('KYYWYYYYGK', 1), ('KgGGGGGGgK', 2), ('.KKKKKKKK.', 3)]
        for row, dy in rows:
            for x, ch in enumerate(row):
                if ch != '.':
                    img.set(x, y + dy, pal[ch])
    return img


def chest(pal, w=36, h=30):
    """An open treasure chest brimming with coins."""
    img = Image(w, h)
    body_top = 14
    # The lid stands open behind the heap: its dark inside faces us.
    for y in range(2, body_top + 1):
        for x in range(3, w - 3):
            edge = x in (3, w - 4) or y == 2
            ch = 'K' if edge else 'E' if y == 3 else 'B' if x in (4, w - 5) else 'b'
            if x in (8, 9, w - 10, w - 9) and not edge:
                ch = 'Y' if x in (8, w - 10) else 'G'
            img.set(x, y, pal[ch])
    heap = Image(w - 6, 8)
    for x in range(heap.w):
        top = int(round(3 - 3 * math.sin(math.pi * (x + 0.5) / heap.w)))
        for y in range(top, heap.h):
            ch = 'K' if y == top else 'W' if (x * 7 + y * 3) % 11 == 0 else 'Y' if (x + y) % 3 else 'G'
            heap.set(x, y, pal[ch])
    img.blit(heap, 3, body_top - 6)
    for y in range(body_top, h):
        for x in range(1, w - 1):
            edge = x in (1, w - 2) or y in (body_top, h - 1)
            band = x in (7, 8, w - 9, w - 8)
            ch = 'K' if edge else ('Y' if x in (7, w - 9) else 'G') if band else \
                'E' if y == body_top + 1 else 'b' if y >= h - 3 else 'B'
            img.set(x, y, pal[ch])
    cx = w // 2 - 3
    for y in range(body_top + 1, body_top + 8):
        for x in range(cx, cx + 6):
            edge = x in (cx, cx + 5) or y in (body_top + 1, body_top + 7)
            hole = x in (cx + 2, cx + 3) and body_top + 3 <= y <= body_top + 5
            img.set(x, y, pal['K' if edge or hole else 'Y' if y == body_top + 2 else 'G'])
    return img


def crate_open(pal, closed):
    """The first crate opened: its lid stands up behind, showing its dark inside and steel
    bands, coins heap over the rim and gold light rises from inside."""
    w, h = closed.w, closed.h + 8
    img = Image(w, h)
    lid_top, body_top = 2, 8 + 8
    for y in range(lid_top, body_top + 1):
        for x in range(1, w - 1):
            edge = x in (1, w - 2) or y == lid_top
            ch = 'K' if edge else 'B' if y == lid_top + 1 else 'b'
            if x in (8, 9, w - 10, w - 9) and not edge:
                ch = 'H' if x in (8, w - 10) else 'S'
            img.set(x, y, pal[ch])
    rays = star_burst(pal, 48, 10)
    img.blit(rays, (w - rays.w) // 2, body_top - 6 - rays.h // 2)
    for y in range(8, closed.h):
        for x in range(w):
            c = closed.get(x, y)
            if c[3]:
                img.set(x, y + 8, c)
    heap = Image(w - 6, 7)
    for x in range(heap.w):
        top = int(round(3 - 3 * math.sin(math.pi * (x + 0.5) / heap.w)))
        for y in range(top, heap.h):
            ch = 'K' if y == top else 'W' if (x * 5 + y) % 9 == 0 else 'Y' if (x + y) % 3 else 'G'
            heap.set(x, y, pal[ch])
    img.blit(heap, 3, body_top - 5)
    return img


def goldpacks(pal, grids):
    """The coin store's three packs on one 40x36 canvas each, growing: a few stacks, a
    full bag, a chest."""
    packs = []
    pile = Image(40, 36)
    for x, n in ((8, 2), (15, 4), (22, 3)):
        st = coin_stack(pal, n)
        pile.blit(st, x, 36 - st.h)
    c = coin(pal)
    pile.blit(c, 5, 29)
    pile.blit(c, 29, 29)
    packs.append(pile)
    bag = Image(40, 36)
    b = grid_image(grids['piece/bag'], pal)
    bag.blit(b, (40 - b.w) // 2, 36 - b.h - 1)
    for x in (3, 30):
        bag.blit(c, x, 29)
    st = coin_stack(pal, 2)
    bag.blit(st, 28, 36 - st.h - 6)
    packs.append(bag)
    box = Image(40, 36)
    ch = chest(pal)
    box.blit(ch, 2, 36 - ch.h)
    packs.append(box)
    return packs


def sky_strip(images, w, h):
    sky = images['Scenery/sky.png']
    img = Image(w, h)
    for y in range(h):
        row = sky.get(0, min(y * sky.h // h, sky.h - 1))
        for x in range(w):
            img.set(x, y, row)
    return img


def row_of(img, tile, x0, x1, y):
    for x in range(x0, x1, tile.w):
        img.blit(tile, x, y)


def splash_bg(images):
    """The splash backdrop, 180x320: the banded sky, clouds, both mountain ranges and the
    first floors of the tower, quiet in the upper middle where the logo goes."""
    img = sky_strip(images, 180, 320)
    img.blit(images['Scenery/cloud_1.png'], 8, 34)
    img.blit(images['Scenery/cloud_0.png'], 128, 62)
    img.blit(images['Scenery/cloud_0.png'], 20, 150)
    img.blit(images['Scenery/cloud_1.png'], 112, 196)
    far, near = images['Scenery/mountains_far.png'], images['Scenery/mountains_near.png']
    img.blit(far, 0, 288 - far.h)
    img.blit(near, -60, 300 - near.h)
    img.blit(near, 120, 300 - near.h)
    row_of(img, images['Stage/ground_solid.png'], 0, 180, 300)
    row_of(img, images['Stage/ground_solid.png'], 0, 180, 306)
    row_of(img, images['Stage/ground_solid.png'], 0, 180, 312)
    row_of(img, images['Stage/floor_passthrough.png'], 16, 80, 262)
    row_of(img, images['Stage/floor_passthrough.png'], 104, 168, 232)
    for i, x in enumerate((116, 128, 140, 152)):
        img.blit(images['Items/coin_%d.png' % (i % 4)], x, 220)
    return img


def advert_card(pal, images, glyphs, figure):
    """The sandbox advert's picture, 120x160: a poster for a made-up game, a title, the
    hero leaping for coins and a green call to play."""
    w, h = 120, 160
    img = sky_strip(images, w, h)
    img.blit(images['Scenery/cloud_1.png'], 4, 40)
    img.blit(images['Scenery/cloud_0.png'], 80, 66)
    far = images['Scenery/mountains_far.png']
    img.blit(far, -20, 130 - far.h)
    row_of(img, images['Stage/ground_solid.png'], 0, w, 122)
    row_of(img, images['Stage/ground_solid.png'], 0, w, 128)
    row_of(img, images['Stage/floor_passthrough.png'], 64, 112, 92)
    big = figure.scaled(2)
    img.blit(big, 20, 118 - big.h - 14)
    for i, x in enumerate((66, 78, 90, 102)):
        img.blit(images['Items/coin_%d.png' % i], x, 78)
    title = sh.outlined(pal, sh.text(pal, glyphs, 'TOWER DASH', 'Y', block=2))
    img.blit(title, (w - title.w) // 2, 8)
    cta = sh.pill(pal, 84, 20, sh.GREEN, radius=6, lip=2)
    word = sh.outlined(pal, sh.text(pal, glyphs, 'PLAY FREE!'))
    sh.stamp(cta, word, dy=-1)
    img.blit(cta, (w - cta.w) // 2, 136)
    tag = Image(13, 9)
    for y in range(9):
        for x in range(13):
            tag.set(x, y, pal['K' if x in (0, 12) or y in (0, 8) else 'Y'])
    ad = sh.text(pal, glyphs, 'AD', 'K')
    tag.blit(ad, 3, 2)
    img.blit(tag, w - 15, h - 11)
    out = Image(w, h)
    for y in range(h):
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            out.set(x, y, pal['K'] if edge else img.get(x, y))
    return out


def skin_parts(images, name):
    folder = 'Skins/BM_%s/' % name
    return {part: images[folder + sprite] for part, (sprite, _, _) in rig.PARTS.items()}


def figure(images, name, pose=0):
    angles, lift = rig.POSES[pose][1], rig.POSES[pose][2]
    return rig.compose(skin_parts(images, name), dict(angles), lift, (-12, -2, 12, 26)).cropped()


PORTRAIT_BACKDROPS = {'knight': '3', 'viking': '6', 'ninja': '4', 'wizard': '3', 'pirate': '6',
                      'robot': '4'}


def portrait(pal, images, name):
    """A 40x40 card: the character's head and chest at twice the play size, on a pale sky
    in an ink frame, so the six read apart at shop size."""
    n = PORTRAIT
    stand = rig.compose(skin_parts(images, name), {}, 0, (-9, 6, 9, 27))
    bust = stand.scaled(2)
    back = pal[PORTRAIT_BACKDROPS[name]]
    img = Image(n, n)
    for y in range(n):
        for x in range(n):
            if not sh.in_round_rect(x, y, n, n, 5):
                continue
            edge = not all(sh.in_round_rect(x + dx, y + dy, n, n, 5)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            img.set(x, y, pal['K'] if edge else pal['W'] if y == 1 or x == 1 else back)
    inner = Image(n - 4, n - 4)
    inner.blit(bust, (inner.w - bust.w) // 2 + 2, inner.h - bust.h + 2)
    img.blit(inner, 2, 2)
    return img
