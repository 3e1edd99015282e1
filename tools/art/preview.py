"""Preview sheets for checking the art by eye; never loaded by the game."""
import rig
from pixels import Image

BACKGROUND = (88, 128, 196, 255)   # a mid blue, close to the sky behind play
GROUND = (60, 90, 150, 255)


def knight_parts(images):
    return {name: images[rig.SKIN_DIR + '/' + sprite]
            for name, (sprite, _, _) in rig.PARTS.items()}


def knight_sheet(pal, images):
    """The rig assembled in each preview pose, standing on a line, scaled x4."""
    parts = knight_parts(images)
    box = (-12, -2, 12, 26)
    cell_w, cell_h = box[2] - box[0], box[3] - box[1]
    poses = rig.POSES
    sheet = Image(cell_w * len(poses), cell_h, BACKGROUND)
    for i, (_, angles, lift) in enumerate(poses):
        for x in range(cell_w):
            for y in range(cell_h - 2, cell_h):
                sheet.set(i * cell_w + x, y, GROUND)
        sheet.blit(rig.compose(parts, angles, lift, box), i * cell_w, 0)
        # a dot on the origin, so the feet can be checked against it
        sheet.set(i * cell_w - box[0], box[3] - 1, pal['Y'])
    return sheet.scaled(4)


def contact_sheet(pal, images, scale=3, width=260, pad=4):
    """Every sprite x3 on a mid blue, one folder per block, in path order; small floor
    and danger tiles are repeated so their seams show, and the sky runs down the right."""
    items = []
    folder = None
    for path in sorted(images):
        if path.endswith('sky.png'):
            continue
        img = images[path]
        if img.w <= 8 and any(k in path for k in TILED):
            img = _tile(img, 3, 2 if 'water' in path or 'hazard' in path else 1)
        this = path.split('/')[0] if not path.startswith('Skins') else 'Skins'
        items.append((img, this != folder))
        folder = this
    rows, row, row_w = [], [], 0
    for img, new_folder in items:
        if row and (new_folder or row_w + img.w + pad > width):
            rows.append(row)
            row, row_w = [], 0
        row.append(img)
        row_w += img.w + pad
    rows.append(row)
    sky = _tile(images['Scenery/sky.png'], 5, 1)
    height = max(sum(max(i.h for i in r) + pad for r in rows) + pad, sky.h + 2 * pad)
    sheet = Image(width + sky.w + 2 * pad, height, BACKGROUND)
    y = pad
    for r in rows:
        x = pad
        for img in r:
            sheet.blit(img, x, y)
            x += img.w + pad
        y += max(i.h for i in r) + pad
    sheet.blit(sky, width + pad, pad)
    return sheet.scaled(scale)


TILED = ('floor_p', 'ground', 'spikes', 'killzone', 'hazard', 'water', 'brick')


def _tile(img, nx, ny):
    out = Image(img.w * nx, img.h * ny)
    for j in range(ny):
        for i in range(nx):
            out.blit(img, i * img.w, j * img.h)
    return out


def scene(pal, images, knight):
    """A made-up 180x320 screen (x2) with every layer in place, to judge the whole
    palette together: sky, mountains, clouds, floors, danger, water, rewards and UI."""
    img = Image(180, 320)
    sky = images['Scenery/sky.png']
    for y in range(320):
        for x in range(180):
            img.set(x, y, sky.get(x % sky.w, y))
    img.blit(images['Scenery/cloud_1.png'], 20, 40)
    img.blit(images['Scenery/cloud_0.png'], 130, 110)
    img.blit(images['Scenery/cloud_0.png'], 60, 180)
    far, near = images['Scenery/mountains_far.png'], images['Scenery/mountains_near.png']
    img.blit(far, 0, 262 - far.h)
    img.blit(near, -40, 280 - near.h)
    img.blit(near, 140, 280 - near.h)
    def row(path, x0, x1, y):
        tile = images[path]
        for x in range(x0, x1, tile.w):
            img.blit(tile, x, y)
    row('Stage/ground_solid.png', 0, 180, 280)
    row('Stage/ground_solid.png', 0, 180, 286)
    row('Stage/killzone.png', 0, 180, 310)
    row('Stage/floor_passthrough.png', 8, 96, 230)
    row('Stage/floor_passthrough.png', 104, 176, 180)
    row('Stage/ground_breakable.png', 0, 48, 130)
    row('Stage/floor_passthrough.png', 64, 160, 80)
    row('Stage/spikes.png', 128, 152, 176)
    for y in (240, 248, 256, 264, 272):
        row('Stage/water_body.png' if y > 240 else 'Stage/water.png', 112, 176, y)
    for i, x in enumerate((20, 30, 40, 50)):
        img.blit(images['Items/coin_%d.png' % i], x, 220)
    img.blit(images['Stage/brick_breakable.png'], 140, 60)
    img.blit(images['Stage/brick_breakable.png'], 148, 60)
    img.blit(images['Stage/cannon.png'], 20, 110)
    img.blit(images['Stage/respawn_peg.png'], 120, 168)
    img.blit(images['Stage/floor_marker.png'], 10, 223)
    img.blit(images['Stage/sign_tap.png'], 70, 214)
    img.blit(images['Stage/hazard_zone.png'], 80, 120)
    img.blit(images['Stage/hazard_zone.png'], 88, 120)
    img.blit(knight, 40 - 12, 230 - 26)
    img.blit(images['UI/button_pause.png'], 8, 8)
    img.blit(images['UI/coin_icon.png'], 150, 12)
    img.blit(images['UI/button_action.png'], 132, 270)
    return img.scaled(2)
