"""Reads the game's window off the X screen for the end-to-end tests; PIL reads and writes the pictures.

Screenshots are 800x544 crops of the root window at the game window's origin (kept as PNG), so every
position below is a client coordinate of the game window.

One command (PYTHONPATH=tools/drive python3 -m morvandel_drive.screen), for making
tools/drive/score-digits.txt again:
  glyphs PNG X Y W H TEXT       the glyphs of a score box that shows TEXT, in the format of
                                score-digits.txt
"""
import ctypes
import io
import os
import subprocess
import sys

from PIL import Image as PilImage

from . import DRIVE_DIR, ROOT

BITMAPS = os.path.join(ROOT, "resources", "bitmaps")
FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"



def read_layout(path=os.path.join(DRIVE_DIR, "layout.txt")):
    """Where the controls sit: layout.txt, printed from the game's own ui/layout.h. Lines are
    "KIND [NAME] NUMBERS..."; a dictionary of KIND (or "KIND NAME") to the numbers."""
    layout = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            key = words[0] if words[1][0].isdigit() else words[0] + " " + words[1]
            layout[key] = tuple(int(w) for w in words[len(key.split()):])
    return layout


LAYOUT = read_layout()
WIDTH, HEIGHT = LAYOUT["window"]
CELL_W, CELL_H = LAYOUT["cell_size"]
COLUMNS = LAYOUT["cell_columns"]
ROWS = LAYOUT["cell_rows"]
STATUS = LAYOUT["status_line"]  # x, y, width, height of the status line


def read_rules(path=os.path.join(DRIVE_DIR, "rules.txt")):
    """The centre cells and the status line's texts: rules.txt, printed from the game's own headers.
    Lines are tab-separated "KIND FIELDS..."; gives the centre cells and the texts by name. (Which
    text a board calls for is the tests' referee's, tests/support/referee.py.)"""
    centre, texts = (), {}
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            kind, *fields = line.rstrip("\n").split("\t")
            if kind == "centre_cells":
                centre = tuple(int(n) for n in fields[0].split())
            elif kind == "status":
                texts[fields[0]] = fields[1]
            else:
                raise ValueError(f"{path}: unknown entry {kind!r}")
    # A file cut short would leave every reading of the board or the status line silently wrong.
    if len(centre) != 9 or not texts:
        raise ValueError(f"{path}: the nine centre cells or the status texts are missing")
    return centre, texts


CENTRE, TEXTS = read_rules()  # TEXTS: the status texts by name
STATUS_TEXTS = tuple(TEXTS.values())


# A cell is taken for a picture when its mean difference from it is below this (0..255 scale).
CELL_MATCH = 12.0


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def row(self, x, y, w):
        start = (y * self.width + x) * 3
        return self.rgb[start:start + w * 3]

    def crop(self, x, y, w, h):
        """The rectangle as a new image; parts outside this image are black."""
        out = bytearray(w * h * 3)
        for j in range(h):
            sy = y + j
            if not 0 <= sy < self.height:
                continue
            x0, x1 = max(x, 0), min(x + w, self.width)
            if x0 >= x1:
                continue
            out[(j * w + x0 - x) * 3:(j * w + x1 - x) * 3] = self.row(x0, sy, x1 - x0)
        return Image(w, h, bytes(out))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def from_pil(picture):
    """A PIL picture as an Image of RGB bytes."""
    picture = picture.convert("RGB")
    return Image(picture.width, picture.height, picture.tobytes())


def read_picture(path):
    """Any picture file that PIL reads (the program's BMPs, the screenshots' PNGs) as an Image."""
    with PilImage.open(path) as picture:
        return from_pil(picture)


def write_png(path, image):
    """The image as a PNG, written whole or not at all (fast compression: a test run writes many)."""
    tmp = "%s.%d.part" % (path, os.getpid())
    PilImage.frombytes("RGB", (image.width, image.height), image.rgb).save(tmp, "PNG", compress_level=1)
    os.replace(tmp, path)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def capture(x=0, y=0, w=None, h=None):
    """A rectangle of the screen (the whole screen by default), read with XGetImage: a tenth of the
    time of ImageMagick's import, which matters when a script reads the screen after every click.
    Falls back to import on a screen that is not 32 bits per pixel, blue in the low byte."""
    try:
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(None)
    except OSError:
        display = None
    if display:
        try:
            root = x11.XDefaultRootWindow(display)
            if w is None:
                x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
                w, h = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
            pointer = x11.XGetImage(display, root, x, y, w, h, 0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
            if pointer:
                image = pointer.contents
                try:
                    if image.bits_per_pixel == 32 and image.blue_mask == 0xFF and image.byte_order == 0:
                        raw = ctypes.string_at(image.data, image.bytes_per_line * h)
                        rows = b"".join(raw[j * image.bytes_per_line:j * image.bytes_per_line + 4 * w]
                                        for j in range(h))
                        rgb = bytearray(3 * w * h)
                        rgb[0::3], rgb[1::3], rgb[2::3] = rows[2::4], rows[1::4], rows[0::4]
                        return Image(w, h, bytes(rgb))
                finally:
                    x11.XFree(image.data)
                    x11.XFree(pointer)
        finally:
            x11.XCloseDisplay(ctypes.c_void_p(display))
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    shot = from_pil(PilImage.open(io.BytesIO(data)))
    return shot if w is None else shot.crop(x, y, w, h)


def capture_root():
    return capture()


def mean_diff(a, b):
    """Mean absolute difference of two equally sized images, per colour value."""
    total = sum(abs(p - q) for p, q in zip(a.rgb, b.rgb))
    return total / max(len(a.rgb), 1)


def cell_rect(n):
    """Cell N's rectangle in client coordinates: x, y, width, height."""
    return COLUMNS[(n - 1) % 5], ROWS[(n - 1) // 5], CELL_W, CELL_H


_refs = {}


def reference(name):
    if name not in _refs:
        path = os.path.join(BITMAPS, {"X": "1760.bmp", "O": "1790.bmp", "face": "40.bmp"}[name])
        _refs[name] = read_picture(path)
    return _refs[name]


def text_free_diff(region, ref, step=1):
    """Mean difference per colour value over the pixels that are not dark blue text: the status text
    is painted across cells 7, 8 and 9. With STEP, only every STEP-th pixel is looked at."""
    a, b = region.rgb, ref.rgb
    total = count = 0
    for i in range(0, len(a), 3 * step):
        if is_ink(a[i], a[i + 1], a[i + 2]):
            continue
        total += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
        count += 3
    return total / count if count else 255.0


def cell_distances(shot, n, step=1):
    x, y, w, h = cell_rect(n)
    region = shot.crop(x, y, w, h)
    return {
        "X": text_free_diff(region, reference("X"), step),
        "O": text_free_diff(region, reference("O"), step),
        "empty": text_free_diff(region, reference("face").crop(x, y, w, h), step),
    }


def cell_state(shot, n, step=1):
    distances = cell_distances(shot, n, step)
    best = min(distances, key=distances.get)
    return (best if distances[best] < CELL_MATCH else "other"), distances


def is_ink(r, g, b):
    # Dark blue RGB(0, 0, 192) covering at least half of the pixel, over any grey or near-black ground.
    return b - max(r, g) >= 96


def ink_points(shot, x, y, w, h, skip=()):
    points = set()
    for j in range(y, y + h):
        line = shot.row(x, j, w)
        for i in range(w):
            if is_ink(line[3 * i], line[3 * i + 1], line[3 * i + 2]):
                if not any(sx <= x + i < sx + sw and sy <= j < sy + sh for sx, sy, sw, sh in skip):
                    points.add((x + i, j))
    return points


TEXT_SIZES = ("21",)  # em sizes tried, in pixels


def text_points(text, size):
    """The pixels of the text in the status line's font, rendered by ImageMagick with the face that
    the game's Wine prefix uses for Arial; cached per text. Positions are relative to the rendering."""
    cache_dir = os.environ.get("E2E_CACHE") or os.path.join(ROOT, "build", "e2e-cache")
    os.makedirs(cache_dir, exist_ok=True)
    name = "".join(c if c.isalnum() else "_" for c in text) + "-" + size + ".pgm"
    path = os.path.join(cache_dir, name)
    if not os.path.exists(path):
        data = subprocess.run(
            [CONVERT, "-background", "black", "-fill", "white", "-font", FONT, "-pointsize", size,
             "label:" + text, "-depth", "8", "pgm:-"],
            check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        part = "%s.%d.part" % (path, os.getpid())
        with open(part, "wb") as f:
            f.write(data)
        os.replace(part, path)
    with PilImage.open(path) as rendering:
        width, grey = rendering.width, rendering.convert("L").tobytes()
    # Wine draws the text without smoothing; the rendering's pixels that are at least 3/8 covered
    # come closest to that.
    return {(i % width, i // width) for i, v in enumerate(grey) if v >= 96}


# The grid lines of the face run between the cells, across the status line; whatever is painted
# there last, text or face, the reading leaves those columns out.
GRID_GAPS = tuple((left + CELL_W, STATUS[1], right - left - CELL_W, STATUS[3])
                  for left, right in zip(COLUMNS, COLUMNS[1:])
                  if STATUS[0] <= left + CELL_W and right <= STATUS[0] + STATUS[2])


def read_status(shot, skip_cells=()):
    """Which known text the status line shows: (text or "none" or "unknown", scores).

    The dark blue pixels of the status line are matched against a rendering of each known text in
    Liberation Sans Bold with the em that Wine gives a 24-pixel character cell of that face (24 *
    2048 / 2288, rounded down to 21 pixels). The score is the overlap (intersection over union) at
    the best small shift; the right text scores about 0.8, the others below 0.5."""
    sx, sy, sw, sh = STATUS
    skip = list(GRID_GAPS) + [cell_rect(n) for n in skip_cells]

    def kept(x, y):
        return sx <= x < sx + sw and sy <= y < sy + sh and not any(
            kx <= x < kx + kw and ky <= y < ky + kh for kx, ky, kw, kh in skip)

    seen = ink_points(shot, sx, sy, sw, sh, skip)
    if len(seen) < 20:
        return "none", {}
    top = min(p[1] for p in seen)
    left = min(p[0] for p in seen)
    scores = {}
    for text in STATUS_TEXTS:
        best = 0.0
        for size in TEXT_SIZES:
            points = text_points(text, size)
            if not points:
                continue
            ptop = min(p[1] for p in points)
            # A text is drawn from the left edge of the status line. ImageMagick leaves out leading
            # spaces (" 'ROUND OVER '"), so such a rendering is placed at the screen's leftmost ink.
            origin = left - min(p[0] for p in points) if text[:1].isspace() else sx
            # The rendering's ink top is aligned with the screen's (every text starts with capitals
            # or a quote), then small shifts are tried both ways.
            for dy in (-1, 0, 1):
                for dx in range(-3, 4):
                    ox, oy = origin + dx, top - ptop + dy
                    placed = {(x + ox, y + oy) for x, y in points}
                    placed = {p for p in placed if kept(*p)}
                    union = len(seen | placed)
                    if union:
                        best = max(best, len(seen & placed) / union)
        scores[text] = round(best, 3)
    ranked = sorted(scores, key=scores.get, reverse=True)
    first = ranked[0]
    second = scores[ranked[1]] if len(ranked) > 1 else 0.0
    if scores[first] >= 0.6 and scores[first] - second >= 0.15:
        return first, scores
    return "unknown", scores


def read_status_over_marks(shot, states):
    """The status text, first read over the whole line; when that fails, read again without the
    marked cells among 7, 8 and 9, in case their pictures are painted over the text."""
    text, scores = read_status(shot)
    marked = [n for n in (7, 8, 9) if states.get(n) != "empty"]
    if text == "unknown" and marked:
        text, scores = read_status(shot, marked)
    return text, scores


# The score boxes (x, y, width, height) in the order player one, player two, computer, draws.
SCORE_NAMES = ("ONE", "TWO", "COMPUTER", "DRAWS")
SCORE_BOXES = tuple(LAYOUT["score " + name] for name in SCORE_NAMES)
DIGITS_FILE = os.path.join(DRIVE_DIR, "score-digits.txt")
# A glyph is taken for a digit when its difference from that digit's picture (see glyph_distance)
# is below DIGIT_MATCH and at least DIGIT_MARGIN below its difference from any other digit: the
# same digit comes to about 0.02 (the pictures keep the cover in ninths), the nearest other digit to
# 0.12 or more.
DIGIT_MATCH, DIGIT_MARGIN = 0.07, 0.05


def box_glyphs(shot, x, y, w, h):
    """The glyphs of a score box, left to right: for each run of columns with text, a list of its
    columns, each the ink cover (0..1) of its h pixels. The boxes show dark blue digits, smoothed, on
    white: a pixel's cover is how far its red and green have dropped from white."""
    cover = [[max(0.0, min(1.0, (510 - r - g) / 510.0))
              for r, g, _ in (shot.pixel(x + i, y + j) for j in range(h))] for i in range(w)]
    glyphs, current = [], []
    for column in cover:
        if max(column) > 0.1:
            current.append(column)
        elif current:
            glyphs.append(current)
            current = []
    if current:
        glyphs.append(current)
    return glyphs


def glyph_distance(seen, picture):
    """The difference of two glyphs: the sum of the cover differences at the best shift of at most one
    pixel each way, over the total cover of the two (0 for equal glyphs)."""
    h = len(seen[0])
    best = None
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            diff = 0.0
            for i in range(min(0, dx), max(len(seen), len(picture) + dx)):
                for j in range(h):
                    a = seen[i][j] if 0 <= i < len(seen) else 0.0
                    pi, pj = i - dx, j - dy
                    b = picture[pi][pj] if 0 <= pi < len(picture) and 0 <= pj < h else 0.0
                    diff += abs(a - b)
            best = diff if best is None else min(best, diff)
    total = sum(map(sum, seen)) + sum(map(sum, picture))
    return best / total if total else 1.0


_digits = {}


def digit_pictures():
    """The digit glyphs of score-digits.txt: "digit N" and then one line per pixel row, a cover of
    0 to 9 ninths per column ("." for none)."""
    if not _digits:
        name, rows = None, []
        with open(DIGITS_FILE) as f:
            for line in f.read().splitlines() + ["digit end"]:
                if line.startswith("#") or not line.strip():
                    continue
                if line.startswith("digit "):
                    if name is not None:
                        _digits[name] = [[0.0 if row[i] == "." else int(row[i]) / 9.0 for row in rows]
                                         for i in range(len(rows[0]))]
                    name, rows = line.split()[1], []
                else:
                    rows.append(line.strip())
    return _digits


def read_score(shot, x, y, w, h):
    """The number that a score box shows: its digits, "?" for a glyph that is no known digit, or
    "none" for a box without text."""
    glyphs = box_glyphs(shot, x, y, w, h)
    if not glyphs:
        return "none"
    text = ""
    for glyph in glyphs:
        ranked = sorted((glyph_distance(glyph, picture), digit) for digit, picture in digit_pictures().items())
        good = ranked[0][0] < DIGIT_MATCH and (len(ranked) < 2 or ranked[1][0] - ranked[0][0] >= DIGIT_MARGIN)
        text += ranked[0][1] if good else "?"
    return text


def glyph_lines(glyph):
    """A glyph as lines of score-digits.txt."""
    lines = []
    for j in range(len(glyph[0])):
        tenths = (int(column[j] * 9 + 0.5) for column in glyph)
        lines.append("".join(str(v) if v else "." for v in tenths))
    return lines


def is_painted(shot):
    """The window shows the background picture beside the board and at the bottom right, the New
    Game picture and the status text."""
    face = reference("face")
    x, y, w, h, picture, _ = LAYOUT["button NEW_GAME"]
    new_game = read_picture(os.path.join(BITMAPS, "%d.bmp" % picture))
    return (mean_diff(shot.crop(11, 69, 75, 400), face.crop(11, 69, 75, 400)) < 3 and
            mean_diff(shot.crop(600, 480, 200, 64), face.crop(600, 480, 200, 64)) < 3 and
            mean_diff(shot.crop(x, y, w, h), new_game) < 3 and
            len(ink_points(shot, STATUS[0], STATUS[1], STATUS[2], 30)) > 20)


def main(argv):
    if len(argv) != 8 or argv[1] != "glyphs":
        print(__doc__.strip(), file=sys.stderr)
        return 2
    glyphs = box_glyphs(read_picture(argv[2]), *map(int, argv[3:7]))
    text = argv[7]
    if len(glyphs) != len(text):
        print("the box shows %d glyphs, not %d" % (len(glyphs), len(text)), file=sys.stderr)
        return 1
    for char, glyph in zip(text, glyphs):
        print("digit " + char)
        print("\n".join(glyph_lines(glyph)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
