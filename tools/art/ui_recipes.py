"""The front end's art: framed panels, ribbons, text buttons, round icon buttons, the
revive bar, the coin glow, crates, gold packs, badges, the splash and advert pictures, the
transition figure and the characters' portraits.

Sizes are art pixels for a 720x1280 logical screen (x4): a 32 px round button is 128
logical pixels, the 80x28 text button 320x112. Pieces meant to stretch (panel_frame,
panel_title, the wide buttons, the bar) shade only by distance to their edges, so they
9-slice cleanly with the border NINE_SLICE gives.
"""
import math

import recipes
import ui_pictures as pic
import ui_shapes as sh
from pixels import Image, grid_image

# path -> pixels kept unstretched at each edge (left, top, right, bottom) when 9-sliced.
NINE_SLICE = {
    'UI/panel_frame.png': (10, 10, 10, 10),
    'UI/panel_title.png': (14, 0, 14, 0),
    'UI/button_wide.png': (10, 10, 10, 10),
    'UI/button_wide_green.png': (10, 10, 10, 10),
    'UI/button_wide_red.png': (10, 10, 10, 10),
    'UI/bar_frame.png': (5, 0, 5, 0),
    'UI/bar_fill.png': (5, 0, 5, 0),
}

# How a panel author uses the pieces that are not plain sprites (written into art_layout.json).
NOTES = {
    'UI/coin_glow.png': 'soft glow at 2 logical px per texel: draw it 232x88 behind the coin counter',
    'UI/bar_fill.png': 'Filled, horizontal: the same rect as bar_frame.png (480x40)',
    'UI/star_burst.png': 'rays round the centre: turn it slowly behind a prize',
    'UI/transition_figure.png': 'white: tint it with the Image colour',
    'UI/splash_bg.png': 'fills the 720x1280 screen; the logo goes in the calm upper middle',
}

DISC = 32          # a round icon button: 128 logical pixels
WIDE = (80, 28)    # a text button: 320x112
PLAY = (80, 32)    # the main Play button: 320x128
WHEEL = (24, 16)   # the age wheels' arrows: 96x64



def depth_map(w, h, r, steps):
    """For each pixel, how many rings in from the edge of a rounded w x h box it lies
    (-1 outside), up to `steps`."""
    out = {}
    for y in range(h):
        for x in range(w):
            d = -1
            for k in range(steps + 1):
                if sh.in_round_rect(x - k, y - k, w - 2 * k, h - 2 * k, max(r - k, 1)):
                    d = k
                else:
                    break
            out[(x, y)] = d
    return out


def panel_frame(pal, size=32, r=6):
    """A steel frame with gold rivets round a deep blue field, lit from the top left."""
    depth = depth_map(size, size, r, 8)

    def choose(x, y):
        d = depth[(x, y)]
        if d < 0:
            return None
        lit = x + y < size - 1          # the top-left half of the ring catches the light
        if d in (0, 5):
            return 'K'
        if d == 1:
            return 'H' if lit else 'S'
        if d in (2, 3):
            return 'S'
        if d == 4:
            return 'S' if lit else 'T'
        if d == 6:
            return 'y' if min(x, y) <= 6 else 'i'   # the frame's shadow on the field
        return 'i'
    img = sh.paint(pal, size, size, choose)
    rivet = ['YGG', 'GGg', 'Ggg']
    for cx, cy in ((2, 2), (size - 5, 2), (2, size - 5), (size - 5, size - 5)):
        for dy, row in enumerate(rivet):
            for dx, ch in enumerate(row):
                img.set(cx + dx, cy + dy, pal[ch])
    return img


def ribbon(pal, w=64, h=20, band_h=16, tones=('C', 'R', 'Q'), tail=10, notch=4):
    """A banner for a panel's title: a band with folded tails behind each end."""
    light, base, dark = tones
    img = Image(w, h)
    top = h - band_h

    def in_tail(x, y):
        xx = x if x < w / 2 else w - 1 - x
        if not (0 <= xx < tail and top <= y < h):
            return False
        mid = (top + h - 1) / 2.0
        return xx >= notch * (1 - abs(y - mid) / ((h - top) / 2.0))

    def in_band(x, y):
        return tail - 4 <= x <= w - tail + 3 and 0 <= y < band_h
    for y in range(h):
        for x in range(w):
            if in_tail(x, y):
                edge = not all(in_tail(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                # where the tail folds under the band: a dark crease running down to the band
                xx = x if x < w / 2 else w - 1 - x
                crease = y >= band_h and xx >= tail - 4 and (xx - (tail - 4)) >= (y - band_h)
                img.set(x, y, pal['K' if edge or crease else dark])
    for y in range(band_h):
        for x in range(w):
            if not in_band(x, y):
                continue
            edge = y in (0, band_h - 1) or x in (tail - 4, w - tail + 3)
            ch = 'K' if edge else light if y <= 2 else dark if y >= band_h - 3 else base
            if y == 1 and tail - 2 <= x <= tail:
                ch = 'W'
            img.set(x, y, pal[ch])
    return img


def bar(pal, w=120, h=10, fill=False):
    """The revive countdown: a steel-rimmed trough, or the gold that fills it (the same
    size, so both sit on one rect)."""
    depth = depth_map(w, h, h // 2, 3)
    inner_top = min(y for (x, y), d in depth.items() if d >= 2)
    inner_bottom = max(y for (x, y), d in depth.items() if d >= 2)

    def choose(x, y):
        d = depth[(x, y)]
        if fill:
            if d < 2:
                return None
            if y == inner_top:
                return 'W' if x % 16 in (4, 5, 6) else 'Y'
            return 'g' if y == inner_bottom else 'G'
        if d < 0:
            return None
        if d == 0:
            return 'K'
        if d == 1:
            return 'H' if y < h / 2 else 'T'
        return 'K' if y == inner_top else 'y'
    return sh.paint(pal, w, h, choose)


def new_best(pal, glyphs):
    """The "NEW BEST" badge: white lettering on a crimson banner between two gold stars."""
    img = Image(64, 24)
    band = ribbon(pal, 56, 16, 12)
    img.blit(band, 4, 6)
    word = sh.outlined(pal, sh.text(pal, glyphs, 'NEW BEST'))
    img.blit(word, (64 - word.w) // 2, 7)
    s = sh.outlined(pal, sh.star(pal, 11))
    img.blit(s, 0, 0)
    img.blit(s, 64 - s.w, 0)
    return img


def icons(pal, grids, knight):
    """The pictograms for the round buttons, outlined, by button name; the shop shows the
    knight himself (already outlined), standing."""
    g = lambda name: grid_image(grids['uicon/' + name], pal)
    out = {name: g(name) for name in ('store', 'leaderboard', 'share', 'video', 'privacy',
                                      'facebook', 'twitter', 'instagram', 'sound_on', 'sound_off', 'restore')}
    out['resume'] = sh.triangle(pal, 13, 16, 'right')
    out['back'] = sh.shape(pal, 16, 14, lambda x, y: (
        sh.in_polygon(x, y, [(0, 7), (8, 0), (8, 14)]) or (7 <= x <= 16 and 4.5 <= y <= 9.5)))
    out['close'] = sh.shape(pal, 14, 14, lambda x, y: (
        sh.near_segment(x, y, 1, 1, 13, 13, 1.9) or sh.near_segment(x, y, 13, 1, 1, 13, 1.9)))
    out['rate'] = sh.star(pal, 18)
    # The best run's replay: a play triangle inside an arrow coming round clockwise.
    out['replay'] = sh.shape(pal, 18, 18, lambda x, y: (
        sh.ring_arc(x, y, 9, 9.5, 7, 1.5, 110, 70) or
        sh.in_polygon(x, y, [(8.5, 0), (13.5, 2.5), (8.5, 5)]) or
        sh.in_polygon(x, y, [(6.5, 6), (13, 9.5), (6.5, 13)])))
    out['quit'] = sh.shape(pal, 16, 17, lambda x, y: (
        sh.ring_arc(x, y, 8, 9.5, 6, 1.5, 125, 55) or (6.5 <= x <= 9.5 and 0.5 <= y <= 8.5)))
    skip = sh.triangle(pal, 7, 12, 'right')
    sk = Image(17, 12)
    sk.blit(skip, 0, 0)
    sk.blit(skip, 7, 0)
    for y in range(12):
        for x in (14, 15, 16):
            sk.set(x, y, pal['W'])
    out['skip'] = sk
    out = {name: sh.outlined(pal, img) for name, img in out.items()}
    out['shop'] = knight
    return out


def build(pal, grids, images):
    """{path under assets/: Image} for the front end; `images` holds what is drawn already
    (scenery, items, skins), which the pictures are composed from."""
    out = {}
    glyphs = {name: rows for name, rows in grids.items() if name.startswith('small/')}
    out['UI/panel_frame.png'] = panel_frame(pal)
    out['UI/panel_title.png'] = ribbon(pal)
    for suffix, tones in (('', sh.BLUE), ('_green', sh.GREEN), ('_red', sh.CRIMSON)):
        out['UI/button_wide%s.png' % suffix] = sh.pill(pal, WIDE[0], WIDE[1], tones)
    ic = icons(pal, grids, pic.figure(images, 'knight'))
    out['UI/button_play.png'] = sh.stamp(sh.pill(pal, PLAY[0], PLAY[1], sh.GREEN),
                                         sh.outlined(pal, sh.triangle(pal, 15, 18, 'right')), 1, -2)
    face = lambda: recipes_disc(pal)
    for name in ('resume', 'back', 'close', 'store', 'leaderboard', 'share', 'video',
                 'sound_on', 'sound_off', 'privacy', 'quit', 'facebook', 'twitter', 'instagram',
                 'restore', 'rate', 'skip', 'replay'):
        out['UI/button_%s.png' % name] = sh.stamp(face(), ic[name], dx=1 if name == 'resume' else 0)
    # The shop's steel knight stands out on a blue face.
    out['UI/button_shop.png'] = sh.stamp(recipes_disc(pal, sh.BLUE), ic['shop'])
    grey = {'W': 'S', 'H': 'S', 'Y': 'S', 'G': 'T', 'g': 'T', 'R': 'T', 'K': 'x'}
    out['UI/button_video_off.png'] = sh.stamp(recipes_disc(pal, sh.GREY),
                                              sh.recolour(pal, ic['video'], grey))
    for direction in ('up', 'down'):
        arrow = sh.outlined(pal, sh.triangle(pal, 11, 6, direction))
        out['UI/arrow_%s.png' % direction] = sh.stamp(
            sh.pill(pal, WHEEL[0], WHEEL[1], sh.STEEL, radius=5, lip=2), arrow, dy=-1)
    out['UI/coin_glow.png'] = sh.glow(pal, 116, 44)
    out['UI/bar_frame.png'] = bar(pal)
    out['UI/bar_fill.png'] = bar(pal, fill=True)
    disc = sh.paint(pal, 18, 18, lambda x, y: (
        None if math.hypot(x - 8.5, y - 8.5) > 9 else 'K' if math.hypot(x - 8.5, y - 8.5) > 8 else
        'L' if x + y < 12 else 'M' if x + y < 24 else 'f'))
    tick = sh.outlined(pal, sh.shape(pal, 11, 9, lambda x, y: (
        sh.near_segment(x, y, 1.2, 4.5, 4, 7.5, 1.3) or sh.near_segment(x, y, 4, 7.5, 10, 1.2, 1.3))))
    out['UI/check.png'] = sh.stamp(disc, tick)
    crates = [pic.crate(pal, *spec) for spec in pic.CRATES]
    for i, img in enumerate(crates):
        out['UI/crate_%d.png' % i] = img
    out['UI/crate_open.png'] = pic.crate_open(pal, crates[0])
    for i, img in enumerate(pic.goldpacks(pal, grids), 1):
        out['UI/goldpack_%d.png' % i] = img
    out['UI/star_burst.png'] = pic.star_burst(pal, heart=False)
    out['UI/new_best.png'] = new_best(pal, glyphs)
    out['UI/splash_bg.png'] = pic.splash_bg(images)
    leap = pic.figure(images, 'knight', 3)
    out['UI/advert_card.png'] = pic.advert_card(pal, images, glyphs, leap)
    out['UI/transition_figure.png'] = sh.silhouette(pal, leap)
    for name in pic.CHARACTERS:
        out['UI/portraits/%s.png' % name] = pic.portrait(pal, images, name)
    FRONT_END_PATHS.update(out)
    FRONT_END_PATHS.add('UI/lock.png')   # drawn whole in sprites/ui_items.txt
    FRONT_END_PATHS.update(p for p in images if p.startswith('Skins/') and 'BM_knight' not in p)
    return out


# Every path build() wrote, and the new characters' skins: the in-game contact sheet leaves
# them to preview_ui.py.
FRONT_END_PATHS = set()


def recipes_disc(pal, tones=sh.STEEL):
    light, face, shadow, _ = tones
    return recipes.disc(pal, DISC, face, light, shadow, shadow)
