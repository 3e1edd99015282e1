"""Preview sheets of the front end's art and the six characters; never loaded by the game."""
import preview
import rig
import ui_pictures
import ui_recipes
from pixels import Image

PAD = 4


def nine_slice(img, border, w, h):
    """The image stretched to w x h the way the game's 9-slice Image draws it: the border
    (left, top, right, bottom) kept, the middle stretched nearest-neighbour."""
    l, t, r, b = border
    out = Image(w, h)

    def axis(i, size, lo, hi, full):
        if i < lo:
            return i
        if i >= full - hi:
            return size - (full - i)
        mid = size - lo - hi
        return lo + (i - lo) * mid // max(1, full - lo - hi)
    for y in range(h):
        sy = axis(y, img.h, t, b, h)
        for x in range(w):
            out.set(x, y, img.get(axis(x, img.w, l, r, w), sy))
    return out


def _rows(items, width):
    rows, row, row_w = [], [], 0
    for img in items:
        if row and row_w + img.w + PAD > width:
            rows.append(row)
            row, row_w = [], 0
        row.append(img)
        row_w += img.w + PAD
    if row:
        rows.append(row)
    return rows


def ui_sheet(pal, images, width=300, scale=2):
    """Every UI sprite x2 on the play's mid blue: the stretchable pieces first, shown both
    as drawn and 9-sliced to the sizes the panels use, then the buttons, the rest, the
    portraits, and the two full-screen pictures."""
    ui = sorted(p for p in images if p.startswith('UI/'))
    big = ['UI/splash_bg.png', 'UI/advert_card.png']
    stretched = [nine_slice(images['UI/panel_frame.png'], ui_recipes.NINE_SLICE['UI/panel_frame.png'], 150, 70),
                 nine_slice(images['UI/panel_title.png'], ui_recipes.NINE_SLICE['UI/panel_title.png'], 110, 20),
                 nine_slice(images['UI/button_wide_green.png'],
                            ui_recipes.NINE_SLICE['UI/button_wide_green.png'], 110, 28),
                 nine_slice(images['UI/bar_frame.png'], ui_recipes.NINE_SLICE['UI/bar_frame.png'], 120, 10)]
    fill = nine_slice(images['UI/bar_fill.png'], ui_recipes.NINE_SLICE['UI/bar_fill.png'], 120, 10)
    half = Image(120, 10)
    for y in range(10):
        for x in range(80):
            half.set(x, y, fill.get(x, y))
    stretched[3].blit(half, 0, 0)
    groups = [
        [images[p] for p in ui if p in ui_recipes.NINE_SLICE] + stretched,
        [images[p] for p in ui if 'button' in p and p not in ui_recipes.NINE_SLICE] +
        [images['UI/arrow_up.png'], images['UI/arrow_down.png']],
        [images[p] for p in ui if p not in ui_recipes.NINE_SLICE and 'button' not in p and
         'arrow_' not in p and 'portraits' not in p and p not in big],
        [images['UI/portraits/%s.png' % n] for n in ui_pictures.CHARACTERS],
        [images[p] for p in big],
    ]
    rows = []
    for g in groups:
        rows.extend(_rows(g, width))
    height = sum(max(i.h for i in r) + PAD for r in rows) + PAD
    sheet = Image(width + 2 * PAD, height, preview.BACKGROUND)
    y = PAD
    for r in rows:
        x = PAD
        for img in r:
            sheet.blit(img, x, y)
            x += img.w + PAD
        y += max(i.h for i in r) + PAD
    return sheet.scaled(scale)


def character_sheet(pal, images):
    """Each character dressed by the knight's rig in the preview poses, one row each, x4."""
    box = (-12, -2, 12, 26)
    cell_w, cell_h = box[2] - box[0], box[3] - box[1]
    names = ui_pictures.CHARACTERS
    sheet = Image(cell_w * len(rig.POSES), cell_h * len(names), preview.BACKGROUND)
    for row, name in enumerate(names):
        parts = ui_pictures.skin_parts(images, name)
        for i, (_, angles, lift) in enumerate(rig.POSES):
            for x in range(cell_w):
                for y in range(cell_h - 2, cell_h):
                    sheet.set(i * cell_w + x, row * cell_h + y, preview.GROUND)
            sheet.blit(rig.compose(parts, angles, lift, box), i * cell_w, row * cell_h)
    return sheet.scaled(4)
