"""The program's icon: a grey 3x3 grid, X in three corners' squares, O in the centre.

The design is laid out on a 32-unit square and drawn at any size.  ico_bytes
writes the Windows icon file by hand: one 32x32 image of 256 colours with a
1-bit transparency mask, which is what the resource compiler and every
Windows version take.
"""

import struct

from PIL import Image, ImageDraw

import palette as P
from canvas import Layer, rgba

# The layout on a 32-unit square: the three squares along each axis and the
# two grid lines between them, as half-open (start, end) ranges.  At 32x32
# pixels every edge falls on a pixel boundary and the picture is symmetric.
SQUARES = ((0, 9), (11, 21), (23, 32))
LINES = ((9, 11), (21, 23))
LINE_RUN = (1, 31)
X_SQUARES = ((0, 0), (2, 0), (2, 2))     # (column, row): top-left, top-right, bottom-right
O_SQUARES = ((1, 1),)


def _centre(col, row):
    (x0, x1), (y0, y1) = SQUARES[col], SQUARES[row]
    return (x0 + x1) / 2, (y0 + y1) / 2


def design(size):
    """The icon, smooth, as an RGBA picture of size x size on a transparent ground."""
    u = size / 32
    layer = Layer((size, size))
    grid = rgba(P.ICON_GRID)
    r0, r1 = LINE_RUN
    for a, b in LINES:
        layer.rect((a * u, r0 * u, b * u, r1 * u), grid, radius=0.6 * u)
        layer.rect((r0 * u, a * u, r1 * u, b * u), grid, radius=0.6 * u)
    for col, row in X_SQUARES:
        cx, cy = (c * u for c in _centre(col, row))
        arm = 2.8 * u
        layer.line(((cx - arm, cy - arm), (cx + arm, cy + arm)), rgba(P.ICON_X), 2.2 * u)
        layer.line(((cx + arm, cy - arm), (cx - arm, cy + arm)), rgba(P.ICON_X), 2.2 * u)
    for col, row in O_SQUARES:
        cx, cy = _centre(col, row)
        layer.ring((cx * u, cy * u), 3.6 * u, 1.9 * u, rgba(P.ICON_O))
    return layer.shrunk()


def pixel_design():
    """The icon at 32x32, drawn pixel by pixel so its edges are crisp.

    The icon file has only on/off transparency, so smooth edges would turn
    ragged; the marks are laid out on whole pixels instead.
    """
    picture = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    grid = rgba(P.ICON_GRID)
    r0, r1 = LINE_RUN
    for a, b in LINES:
        draw.rectangle((a, r0, b - 1, r1 - 1), fill=grid)
        draw.rectangle((r0, a, r1 - 1, b - 1), fill=grid)
    for col, row in X_SQUARES:                 # a 7x7 X, strokes about 2 px across
        x0, y0 = SQUARES[col][0] + 1, SQUARES[row][0] + 1
        for i in range(7):
            for j in range(7):
                if abs(i - j) <= 1 or abs(i + j - 6) <= 1:
                    draw.point((x0 + i, y0 + j), fill=rgba(P.ICON_X))
    for col, row in O_SQUARES:                 # an 8x8 ring, 2 px thick
        x0, y0 = SQUARES[col][0] + 1, SQUARES[row][0] + 1
        draw.ellipse((x0, y0, x0 + 7, y0 + 7), outline=rgba(P.ICON_O), width=2)
    return picture


def _palette_indices(picture):
    """Palette (256 RGB entries, entry 0 black for transparent pixels) and indices.

    Opaque pixels are those at least half covered; their colours fill the
    palette in order of first appearance (a 32x32 icon holds far fewer than
    255 colours, so no colour is ever merged).
    """
    colours = [(0, 0, 0)]
    lookup = {}
    indices, opaque = [], []
    for r, g, b, a in picture.getdata():
        solid = a >= 128
        opaque.append(solid)
        if not solid:
            indices.append(0)
            continue
        if (r, g, b) not in lookup:
            if len(colours) == 256:
                raise ValueError("icon has more than 255 colours")
            lookup[(r, g, b)] = len(colours)
            colours.append((r, g, b))
        indices.append(lookup[(r, g, b)])
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours, indices, opaque


def ico_bytes(picture):
    """A .ico file holding the square RGBA picture as one 8-bit image."""
    w, h = picture.size
    colours, indices, opaque = _palette_indices(picture)

    xor_rows, and_rows = [], []
    and_stride = ((w + 31) // 32) * 4
    for y in range(h):
        row = indices[y * w:(y + 1) * w]
        xor_rows.append(bytes(row) + bytes(-w % 4))
        bits = 0
        for x in range(w):
            bits = (bits << 1) | (0 if opaque[y * w + x] else 1)
        bits <<= and_stride * 8 - w                 # rows are padded to 32 bits
        and_rows.append(bits.to_bytes(and_stride, "big"))
    # Bitmaps are stored bottom-up.
    xor = b"".join(reversed(xor_rows))
    mask = b"".join(reversed(and_rows))

    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, len(xor) + len(mask),
                         0, 0, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    image = header + table + xor + mask

    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return icondir + entry + image
