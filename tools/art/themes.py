"""The themes' own art: the sky pieces every theme shares (the white strip the game tints
into sky bands, the stars) and the frost theme's sprites, made from the meadow's by
mapping their colours onto palette_frost.txt. A recoloured sprite keeps its size and shape,
so it takes the template sprite's place pixel for pixel (tiles still join, pivots still fit).
"""
import os

from pixels import Image, Palette

HERE = os.path.dirname(os.path.abspath(__file__))

# Colour maps by group: meadow palette character -> frost palette character.
FLOORS = {'L': 'L', 'M': 'M', 'E': 'E', 'B': 'B', 'b': 'b'}
BUSHES = dict(FLOORS, l='l', m='m', j='j')
CLOUDS = {'W': 'W', '4': '4', '3': '3'}
MOUNTAINS = {'5': '5', '3': 't', '1': '1', '4': 's', '6': '6', '2': '2'}
ENEMIES = {'P': 'P', 'V': 'V', 'v': 'v', 'N': 'N', 'n': 'n', 'z': 'z'}

FROST = [
    (FLOORS, ['Stage/floor_passthrough.png', 'Stage/ground_solid.png', 'Stage/ground_breakable.png',
              'Stage/ledge_crumbling.png', 'Stage/brick_breakable.png']),
    (BUSHES, ['Scenery/deco_bush.png', 'Scenery/deco_grass.png', 'Scenery/deco_flowers.png',
              'Scenery/deco_pine.png', 'Scenery/deco_rock.png']),
    (CLOUDS, ['Scenery/cloud_0.png', 'Scenery/cloud_1.png', 'Scenery/cloud_far.png']),
    (MOUNTAINS, ['Scenery/mountains_far.png', 'Scenery/mountains_near.png']),
    (ENEMIES, ['Enemies/walker_%d.png' % i for i in range(4)]
     + ['Enemies/spear_walk_0.png', 'Enemies/spear_walk_1.png', 'Enemies/spear_run_0.png',
        'Enemies/spear_run_1.png', 'Enemies/imp_0.png', 'Enemies/imp_1.png',
        'Enemies/fly_head.png', 'Enemies/fly_body.png', 'Enemies/fly_tail.png', 'Enemies/fly_wing.png',
        'Enemies/valkyrie_0.png', 'Enemies/valkyrie_1.png',
        'Enemies/shark_head.png', 'Enemies/shark_body.png', 'Enemies/shark_tail.png',
        'Enemies/shark_fin.png']),
]

# The stars the game scatters over the high sky and fades in with height: a single pale
# pixel, and a brighter one with a soft cross.


def recolour(img, mapping, pal, frost):
    """A copy of img with every colour of `mapping`'s keys (in pal) turned into its value (in frost)."""
    table = {pal[src][:3]: frost[dst][:3] for src, dst in mapping.items()}
    out = img.copy()
    for i, c in enumerate(out.px):
        if c[3] and c[:3] in table:
            out.px[i] = table[c[:3]] + (c[3],)
    return out


def star(pal, big):
    img = Image(3, 3)
    img.set(1, 1, pal['W'] if big else pal['4'])
    if big:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            img.set(1 + dx, 1 + dy, pal['3'])
    return img


def build(pal, images):
    """{path under assets/: Image} for the theme art, made from the meadow's `images`."""
    frost = Palette(os.path.join(HERE, 'palette_frost.txt'))
    out = {'Scenery/star_big.png': star(pal, True), 'Scenery/star_small.png': star(pal, False)}
    for mapping, paths in FROST:
        for path in paths:
            out['Themes/frost/' + os.path.basename(path)] = recolour(images[path], mapping, pal, frost)
    return out
