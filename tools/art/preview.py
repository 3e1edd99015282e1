"""Preview sheets for checking the art by eye; never loaded by the game."""
import rig
from pixels import Image

BACKGROUND = (88, 128, 196, 255)   # a mid blue, close to the sky behind play
GROUND = (60, 90, 150, 255)


def knight_sheet(pal, images):
    """The rig assembled in each preview pose, standing on a line, scaled x4."""
    parts = {name: images[rig.SKIN_DIR + '/' + sprite]
             for name, (sprite, _, _) in rig.PARTS.items()}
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
