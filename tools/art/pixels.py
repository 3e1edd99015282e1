"""Images as plain RGBA pixel lists, the palette, the grid sources and a PNG writer.

Standard library only, so the art rebuilds on any machine with Python 3; the PNG
encoder uses fixed zlib settings so the same sources always give the same bytes.
"""
import os
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)


class Image:
    """A w x h grid of (r, g, b, a) tuples, row-major, (0, 0) at the top left."""

    def __init__(self, w, h, fill=TRANSPARENT):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return TRANSPARENT

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def copy(self):
        out = Image(self.w, self.h)
        out.px = list(self.px)
        return out

    def blit(self, src, ox, oy):
        """Draws src over self with its top left at (ox, oy), alpha-blended."""
        for y in range(src.h):
            for x in range(src.w):
                c = src.px[y * src.w + x]
                if c[3]:
                    self.set(ox + x, oy + y, over(c, self.get(ox + x, oy + y)))

    def cropped(self):
        """The smallest part of the image that holds every visible pixel."""
        xs = [i % self.w for i, c in enumerate(self.px) if c[3]]
        ys = [i // self.w for i, c in enumerate(self.px) if c[3]]
        out = Image(max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
        for y in range(out.h):
            for x in range(out.w):
                out.px[y * out.w + x] = self.get(min(xs) + x, min(ys) + y)
        return out

    def scaled(self, k):
        out = Image(self.w * k, self.h * k)
        for y in range(out.h):
            for x in range(out.w):
                out.px[y * out.w + x] = self.px[(y // k) * self.w + x // k]
        return out


def over(top, under):
    """Porter-Duff 'over' for 8-bit RGBA; only used when composing previews and water."""
    ta = top[3] / 255.0
    ua = under[3] / 255.0
    a = ta + ua * (1 - ta)
    if a == 0:
        return TRANSPARENT
    ch = [round((top[i] * ta + under[i] * ua * (1 - ta)) / a) for i in range(3)]
    return (ch[0], ch[1], ch[2], round(a * 255))


def hex_rgba(text, alpha=255):
    text = text.lstrip('#')
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


class Palette:
    """The named colours from palette.txt, reachable by grid character or by name."""

    def __init__(self, path):
        self.by_char = {}
        self.by_name = {}
        self.groups = []
        group = None
        with open(path, encoding='utf-8') as f:
            for raw in f:
                line = raw.split('#', 1)[0].strip() if not raw.lstrip().startswith('#') else ''
                if raw.strip().startswith('['):
                    group = raw.strip()[1:-1]
                    self.groups.append((group, []))
                    continue
                if not line:
                    continue
                char, name = line.split()[:2]
                colour = hex_rgba(raw.split('#', 1)[1].strip())
                if char in self.by_char or char == '.':
                    raise ValueError('palette character %r used twice' % char)
                self.by_char[char] = colour
                self.by_name[name] = colour
                self.groups[-1][1].append((char, name))

    def __getitem__(self, key):
        if len(key) == 1:
            return self.by_char[key]
        return self.by_name[key]


def load_grids(path):
    """Reads a sprite source: '== name' starts a grid, '#' lines are comments.

    Returns {name: [row strings]}; every row of a grid must have the same width.
    """
    grids, name = {}, None
    with open(path, encoding='utf-8') as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip('\n').rstrip()
            if line.startswith('#'):
                continue
            if line.startswith('=='):
                name = line[2:].strip()
                if name in grids:
                    raise ValueError('%s:%d: grid %s defined twice' % (path, lineno, name))
                grids[name] = []
                continue
            if not line:
                continue
            if name is None:
                raise ValueError('%s:%d: pixels before the first == name line' % (path, lineno))
            row = line.strip()
            if grids[name] and len(row) != len(grids[name][0]):
                raise ValueError('%s:%d: row width %d, expected %d in %s'
                                 % (path, lineno, len(row), len(grids[name][0]), name))
            grids[name].append(row)
    return grids


def grid_image(rows, palette, alpha=None):
    """Maps a grid through the palette; alpha optionally overrides opacity per character."""
    img = Image(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == '.':
                continue
            if ch not in palette.by_char:
                raise ValueError('unknown palette character %r' % ch)
            c = palette.by_char[ch]
            if alpha and ch in alpha:
                c = (c[0], c[1], c[2], alpha[ch])
            img.set(x, y, c)
    return img


def write_png(path, img):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = bytearray()
    for y in range(img.h):
        raw.append(0)
        for c in img.px[y * img.w:(y + 1) * img.w]:
            raw.extend(c if c[3] else TRANSPARENT)
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', img.w, img.h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)
