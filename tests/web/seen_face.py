"""The face as a player sees it: a screenshot of the page's face at scale 1 read picture by picture,
and compared with what the game should show (a board, a status text, the scores, the sound switch
and the button held, if any).

Every control's rectangle comes from the layout printed from the game's code (tools/drive/layout.txt)
and every picture from the program's own bitmaps (resources/bitmaps), which the page shows unchanged:
- each cell shows the X, the O or the face under it (the status text's ink left out: it is painted
  over the cells);
- each button its normal picture, or its pressed one while it is held; the speaker its picture while
  the sound is on, the face under it while it is off;
- the status line the expected text in dark blue, matched with that text's glyphs as
  tools/drive/screen.py, the reader of the Windows program's face, matches them: drawn from the
  line's left edge in its first text line and over the marks (a mark over it hides its ink);
- each score box dark blue digits (which digits: the DOM, tests/web/game_page.py);
- everywhere else the face picture itself, pixel for pixel.
"""
import functools
import os

import numpy
from morvandel_drive import screen

BUTTONS = {name.split()[1]: numbers for name, numbers in screen.LAYOUT.items() if name.startswith("button ")}
SPEAKER = screen.LAYOUT["speaker"]
SCORE_NAMES = ("ONE", "TWO", "COMPUTER", "DRAWS")
SCORES = {name: screen.LAYOUT["score " + name] for name in SCORE_NAMES}
PICTURE_MATCH = screen.CELL_MATCH  # mean difference per colour value below which a picture is taken as shown
LINE = 24  # the status line's text line: Wine's character cell of the face's 24-pixel font (screen.py)


@functools.lru_cache(maxsize=None)
def bitmap(number):
    image = screen.read_picture(os.path.join(screen.BITMAPS, f"{number}.bmp"))
    return pixels(image)


def pixels(image):
    return numpy.frombuffer(image.rgb, dtype=numpy.uint8).reshape(image.height, image.width, 3).astype(numpy.int16)


FACE = bitmap(40)
MARKS = {"X": pixels(screen.reference("X")), "O": pixels(screen.reference("O"))}


def stretched(picture, width, height):
    """A picture drawn on a rectangle of another size, nearest pixel (as the page and StretchBlt do)."""
    rows = numpy.arange(height) * picture.shape[0] // height
    columns = numpy.arange(width) * picture.shape[1] // width
    return picture[rows][:, columns]


def region(array, rect):
    x, y, w, h = rect[:4]
    return array[y:y + h, x:x + w]


def ink(array):
    """Where the status line's dark blue text covers a pixel (screen.is_ink)."""
    return (array[..., 2] - numpy.maximum(array[..., 0], array[..., 1])) >= 96


def nearest(shown, candidates):
    """The name of the candidate picture that the shown pixels are (text ink left out), or "other"."""
    keep = ~ink(shown)
    distances = {name: float(numpy.abs(shown - picture)[keep].mean()) if keep.any() else 255.0
                 for name, picture in candidates.items()}
    best = min(distances, key=distances.get)
    return best if distances[best] < PICTURE_MATCH else f"other {distances}"


def status_overlap(shot, text):
    """How well the status line's ink is TEXT in the status font (screen.text_points, as screen.py's
    reader places it: from the line's left edge, ink tops aligned, small shifts tried): intersection
    over union, about 0.8 for the text shown, below 0.5 for another; None without ink."""
    sx, sy, sw, sh = screen.STATUS
    seen = ink(region(shot, screen.STATUS))
    if seen.sum() < 20:
        return None
    points = numpy.array(sorted(screen.text_points(text, screen.TEXT_SIZES[0])))
    rows, columns = numpy.nonzero(seen)
    origin = columns.min() - points[:, 0].min() if text[:1].isspace() else 0
    best = 0.0
    for dy in (-1, 0, 1):
        for dx in range(-3, 4):
            placed = numpy.zeros_like(seen)
            x, y = points[:, 0] + origin + dx, points[:, 1] - points[:, 1].min() + rows.min() + dy
            keep = (x >= 0) & (x < sw) & (y >= 0) & (y < sh)
            placed[y[keep], x[keep]] = True
            best = max(best, float((seen & placed).sum() / (seen | placed).sum()))
    return best


def read(image, status_text):
    """What a screenshot of the face shows: cells (25 of X, O, '.'), button pictures by name ("normal"
    or "pressed"), speaker (True/False), status (STATUS_TEXT when its ink reads as that text, else
    what was seen), the status ink's top, the score boxes that show ink, and the face pixels outside
    every control that differ from the face picture."""
    shot = pixels(image)
    cells = ""
    for n in range(1, 26):
        rect = screen.cell_rect(n)
        found = nearest(region(shot, rect), {"X": MARKS["X"], "O": MARKS["O"], ".": region(FACE, rect)})
        cells += found if len(found) == 1 else "?"
    buttons = {}
    for name, (x, y, w, h, normal, pressed) in BUTTONS.items():
        buttons[name] = nearest(region(shot, (x, y, w, h)), {
            "normal": stretched(bitmap(normal), w, h), "pressed": stretched(bitmap(pressed), w, h)})
    speaker = nearest(region(shot, SPEAKER), {True: bitmap(SPEAKER[4]), False: region(FACE, SPEAKER)})
    sy = screen.STATUS[1]
    rows = numpy.nonzero(ink(region(shot, screen.STATUS)).any(axis=1))[0]
    if status_text.strip():
        overlap = status_overlap(shot, status_text)
        status = status_text if overlap and overlap >= 0.6 else f"not {status_text!r} (overlap {overlap})"
    else:
        status = "none" if len(rows) == 0 else f"ink on {len(rows)} rows"
    inked = tuple(bool(ink(region(shot, SCORES[name])).any()) for name in SCORE_NAMES)
    controls = numpy.zeros(FACE.shape[:2], dtype=bool)
    for rect in [screen.cell_rect(n) for n in range(1, 26)] + list(BUTTONS.values()) + [SPEAKER, screen.STATUS] + list(SCORES.values()):
        region(controls, rect)[...] = True
    stray = numpy.argwhere((shot != FACE).any(axis=2) & ~controls)
    return {"cells": cells, "buttons": buttons, "speaker": speaker, "status": status,
            "ink_top": sy + int(rows[0]) if len(rows) else None, "inked": inked,
            "stray": [tuple(int(v) for v in p[::-1]) for p in stray[:5]]}


def expected(board, status, sound=True, held=None):
    """What the face shows for a game state: STATUS a text (" " for none), HELD the button held down
    (or None); every score box shows its digits."""
    return {"cells": board, "buttons": {name: "pressed" if name == held else "normal" for name in BUTTONS},
            "speaker": sound, "status": status if status.strip() else "none", "inked": (True,) * 4, "stray": []}


def differences(image, want):
    """The readings of the face that differ from WANT (expected()), as a list of "what: seen, wanted"."""
    seen = read(image, want["status"] if want["status"] != "none" else " ")
    found = [f"{key}: seen {seen[key]!r}, wanted {want[key]!r}" for key in want if seen[key] != want[key]]
    if want["status"] != "none" and seen["ink_top"] is not None:
        sy = screen.STATUS[1]
        if not sy <= seen["ink_top"] < sy + LINE:
            found.append(f"status text's top at y={seen['ink_top']}, not in the line's first {LINE} pixels from {sy}")
    return found
