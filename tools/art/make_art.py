#!/usr/bin/env python3
"""Builds every PNG under assets/ from the sources in tools/art/.

Run from the repository root:  python3 tools/art/make_art.py
Sources: palette.txt (the colours), sprites/*.txt (hand-drawn grids; a grid named after
a PNG path is written as that file), recipes.py (sky, water, mountains, buttons, signs,
title) and rig.py (the knight's pivots and joints). The output is the same bytes on
every run, so a diff in assets/ always means a change in the sources.
"""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep the source folder free of caches

import boss_art  # noqa: E402
import preview  # noqa: E402
import recipes  # noqa: E402
import rig  # noqa: E402
import preview_ui  # noqa: E402
import ui_recipes  # noqa: E402
import themes  # noqa: E402
from pixels import Palette, grid_image, load_grids, write_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')

ART_PX_PER_WORLD_UNIT = 3.6
LOGICAL_PX_PER_ART_PX = 4

# Far mountains sit lower and darker; near ones are lighter, a touch more saturated.
MOUNTAINS_FAR = dict(width=180, height=40, base=24, body='5', light='3', shadow='1',
                     snow='4', waves=[(2, 7, 0.3), (5, 4, 1.7), (9, 2, 0.9)])
MOUNTAINS_NEAR = dict(width=180, height=32, base=15, body='6', light='4', shadow='2',
                      waves=[(3, 6, 2.1), (7, 3, 0.4), (13, 1.5, 2.8)])


def build(pal):
    """Returns {path under assets/: Image} for everything the game loads."""
    grids = {}
    for path in sorted(glob.glob(os.path.join(HERE, 'sprites', '*.txt'))):
        for name, rows in load_grids(path).items():
            grids[name] = rows
    out = {}
    for name, rows in grids.items():
        if name.endswith('.png'):
            out[name] = grid_image(rows, pal)
    icon = lambda name: grid_image(grids[name], pal)
    out['Scenery/sky.png'] = recipes.sky(pal)
    out['Scenery/mountains_far.png'] = recipes.mountains(pal, **MOUNTAINS_FAR)
    out['Scenery/mountains_near.png'] = recipes.mountains(pal, **MOUNTAINS_NEAR)
    out['Stage/water.png'] = recipes.water(pal, surface=True)
    out['Stage/water_body.png'] = recipes.water(pal, surface=False)
    out['UI/button_action.png'] = recipes.stamp_centred(
        recipes.disc(pal, 40, 'S', 'H', 'T', 'T'), icon('icon/stomp'))
    out['UI/button_bash.png'] = recipes.stamp_centred(
        recipes.disc(pal, 40, 'S', 'H', 'T', 'T'), icon('icon/bash'))
    out['UI/button_pause.png'] = recipes.stamp_centred(
        recipes.disc(pal, 24, 'S', 'H', 'T', 'T'), icon('icon/pause'))
    for sign in ('tap', 'boost', 'swipe', 'action'):
        out['Stage/sign_%s.png' % sign] = recipes.sign_board(pal, icon('sign/' + sign))
    glyphs = load_grids(os.path.join(HERE, 'sprites', 'font.txt'))
    out['UI/logo.png'] = recipes.logo(pal, glyphs, 'SKYCLIMB')
    out.update(ui_recipes.build(pal, grids, out))
    out.update(boss_art.build(pal))
    out.update(themes.build(pal, out))   # the sky pieces and the frost theme's recolours
    return out


# Where a scene author anchors each non-knight sprite, in art px from its top-left.
ANCHORS = {
    'Stage/cannon.png': ('centre', 'turns about its centre; the muzzle points up'),
    'Stage/floor_passthrough.png': ('top', 'row 0 is the landing surface; repeat sideways'),
    'Stage/ground_solid.png': ('top', 'row 0 is the landing surface; repeat sideways'),
    'Stage/ground_breakable.png': ('top', 'row 0 is the landing surface; repeat sideways'),
    'Stage/spikes.png': ('bottom', 'stands on a floor; repeat sideways'),
    'Stage/killzone.png': ('top', 'flame tips on row 0; repeat sideways'),
    'Stage/hazard_zone.png': ('centre', 'repeats both ways'),
    'Stage/water.png': ('top', 'surface tile; stack water_body.png below it'),
    'Stage/water_body.png': ('top', 'repeats both ways under water.png'),
    'Stage/respawn_peg.png': ('bottom', 'the pole foot stands on the floor'),
    'Stage/floor_marker.png': ('bottom', 'stands on a floor'),
    'Scenery/sky.png': ('top', 'stretch to the screen'),
    'Scenery/mountains_far.png': ('bottom', 'repeat sideways'),
    'Scenery/mountains_near.png': ('bottom', 'repeat sideways'),
    'UI/panel.png': ('nine_slice', 'corners 4 px, centre repeats'),
}
# The app icon (desktop entry and window), outside the sprite list: the game draws no sprite
# from it.
ICON = 'icon.png'
FRAMES = {'coin': (['Items/coin_%d.png' % i for i in range(4)], 10)}


def layout(images):
    sizes = {os.path.basename(p): (im.w, im.h) for p, im in images.items()
             if p.startswith(rig.SKIN_DIR)}
    sprites = {}
    for path in sorted(images):
        if path.startswith(rig.SKIN_DIR):
            continue
        entry = {'size': [images[path].w, images[path].h]}
        if path in ANCHORS:
            entry['anchor'], entry['note'] = ANCHORS[path]
        if path in ui_recipes.NINE_SLICE:
            entry['anchor'], entry['note'] = 'nine_slice', 'border (left, top, right, bottom) px'
            entry['border'] = list(ui_recipes.NINE_SLICE[path])
        if path in ui_recipes.NOTES:
            entry['note'] = ui_recipes.NOTES[path]
        sprites[path] = entry
    return {
        'art_px_per_world_unit': ART_PX_PER_WORLD_UNIT,
        'logical_px_per_art_px': LOGICAL_PX_PER_ART_PX,
        'knight': rig.layout(sizes),
        'animations': {name: {'frames': frames, 'fps': fps}
                       for name, (frames, fps) in FRAMES.items()},
        'sprites': sprites,
    }


def compact_json(data):
    """Indented JSON with short number lists kept on one line, so pairs read as pairs."""
    text = json.dumps(data, indent=2)
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2]', text)
    return text + '\n'


def main():
    pal = Palette(os.path.join(HERE, 'palette.txt'))
    images = build(pal)
    for path, img in sorted(images.items()):
        write_png(os.path.join(ASSETS, path), img)
    with open(os.path.join(ASSETS, 'art_layout.json'), 'w', encoding='utf-8') as f:
        f.write(compact_json(layout(images)))
    write_png(os.path.join(HERE, 'preview_knight.png'), preview.knight_sheet(pal, images))
    # The front end's pieces have a sheet of their own (preview_ui.png).
    in_game = {p: im for p, im in images.items() if p not in ui_recipes.FRONT_END_PATHS}
    write_png(os.path.join(HERE, 'preview_sheet.png'), preview.contact_sheet(pal, in_game))
    knight = rig.compose(preview.knight_parts(images), dict(rig.POSES[1][1]), 0, (-12, -2, 12, 26))
    write_png(os.path.join(HERE, 'preview_scene.png'), preview.scene(pal, images, knight))
    jumping = rig.compose(preview.knight_parts(images), dict(rig.POSES[3][1]), 0, (-12, -2, 12, 26))
    write_png(os.path.join(ASSETS, ICON), recipes.app_icon(pal, jumping.cropped(), images['Stage/ground_solid.png']))
    write_png(os.path.join(HERE, 'preview_ui.png'), preview_ui.ui_sheet(pal, images))
    write_png(os.path.join(HERE, 'preview_characters.png'), preview_ui.character_sheet(pal, images))
    print('wrote %d sprites to %s' % (len(images), os.path.relpath(ASSETS, os.getcwd())))


if __name__ == '__main__':
    main()
