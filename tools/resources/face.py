"""The face of the window (bitmap 40): everything that is not a control.

backdrop() draws the face without the picture buttons; the buttons are
painted over pieces of it (so their corners blend in) and then laid into it
by with_buttons(), so the face looks complete before any button paints.
"""

import palette as P
from canvas import Layer, rgba, vertical_gradient
from catalogue import (BOARD_BOX, BOARD_COLOUR, BUTTONS, CELL_COLUMNS, CELL_ROWS,
                       CELL_SIZE, FACE_SIZE, GRID_HORIZONTAL, GRID_HORIZONTAL_RUN,
                       GRID_VERTICAL, GRID_VERTICAL_RUN, MARK_FIELD, SCORE_BOX_SIZE,
                       SCORE_BOXES, SPEAKER_POS, SPEAKER_SIZE, VERSION_LABEL)
import icons
from pictures import speaker_glyph

TITLE_HEIGHT = 28
SIDE_PANEL = (625, 69, 791, 474)
SOUND_PANEL = (50, 488, 571, 529)


def _fill(face, box, colour):
    face.paste(rgba(colour), tuple(box))


def _raised_panel(face, box, radius=7):
    """A grey-blue panel with a light upper and dark lower rim."""
    x0, y0, x1, y1 = box
    layer = Layer(FACE_SIZE)
    layer.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), rgba(P.FRAME), radius=radius + 1)
    layer.gradient_rect((x0, y0, x1, y1), ((0, P.PANEL_LIGHT), (1, P.PANEL_DARK)), radius)
    layer.rect((x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5), rgba(P.PANEL), radius=radius - 1.5)
    layer.onto(face)


def _title_strip(face):
    w = FACE_SIZE[0]
    strip = vertical_gradient((w, TITLE_HEIGHT), ((0, P.TITLE_TOP), (1, P.TITLE_BOTTOM)))
    face.paste(strip.convert("RGBA"), (0, 0))
    _fill(face, (0, TITLE_HEIGHT, w, TITLE_HEIGHT + 1), P.TITLE_EDGE)

    layer = Layer(FACE_SIZE)
    layer.rect((5, 3, 27, 25), rgba(P.EMBLEM_TILE), radius=4)
    layer.onto(face)
    face.alpha_composite(icons.design(20), (6, 4))

    name, suffix = "MORVANDEL", "plus"
    baseline = 21
    text = Layer(FACE_SIZE)
    text.text((36, baseline + 1), name, "bold", 18, rgba(P.TITLE_SHADOW))
    text.text((35, baseline), name, "bold", 18, rgba(P.TITLE_TEXT))
    x = 35 + Layer.text_width(name, "bold", 18) + 3
    text.text((x + 1, baseline + 1), suffix, "bold-italic", 13, rgba(P.TITLE_SHADOW))
    text.text((x, baseline), suffix, "bold-italic", 13, rgba(P.PLUS_SUFFIX))
    text.onto(face)


def _score_row(face):
    bw, bh = SCORE_BOX_SIZE
    layer = Layer(FACE_SIZE)
    px = 13
    for label, x, y in SCORE_BOXES:
        box = (x - 5, y - 4, x + bw + 5, y + bh + 4)
        layer.rect(box, rgba(P.SCORE_BOX_RIM), radius=6)
        layer.rect((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), rgba(P.SCORE_BOX),
                   radius=5)
        baseline = y + bh / 2 + Layer.cap_height("bold", px) / 2
        right = box[0] - 7
        layer.text((right + 1, baseline + 1), label, "bold", px, rgba(P.LABEL_SHADOW), "rs")
        layer.text((right, baseline), label, "bold", px, rgba(P.LABEL), "rs")
    layer.onto(face)
    for _, x, y in SCORE_BOXES:                  # the digits' ground is pure white
        _fill(face, (x - 3, y - 3, x + bw + 3, y + bh + 3), P.SCORE_BOX)


def _board(face):
    x0, y0, x1, y1 = BOARD_BOX
    frame = Layer(FACE_SIZE)
    frame.rect((x0 - 3, y0 - 3, x1 + 3, y1 + 3), rgba(P.FRAME_LIGHT), radius=9)
    frame.rect((x0 - 2, y0 - 2, x1 + 2, y1 + 2), rgba(P.FRAME), radius=8)
    frame.rect((x0, y0, x1, y1), rgba(BOARD_COLOUR), radius=6)
    frame.onto(face)
    # The panel's inside is exactly the board colour.
    _fill(face, (x0 + 6, y0, x1 - 6, y1), BOARD_COLOUR)
    _fill(face, (x0, y0 + 6, x1, y1 - 6), BOARD_COLOUR)

    # Each cell is laid in the mark pictures' own ground, so a mark shown in
    # a cell sits seamlessly on the board.
    for row in CELL_ROWS:
        for col in CELL_COLUMNS:
            _fill(face, (col, row, col + CELL_SIZE[0], row + CELL_SIZE[1]), MARK_FIELD)

    top, bottom = GRID_VERTICAL_RUN
    for first, last in GRID_VERTICAL:
        _fill(face, (first, top, last + 1, bottom + 1), P.GRID)
    left, right = GRID_HORIZONTAL_RUN
    for first, last in GRID_HORIZONTAL:
        _fill(face, (left, first, right + 1, last + 1), P.GRID)


def _side_panel(face):
    _raised_panel(face, SIDE_PANEL)
    layer = Layer(FACE_SIZE)
    for button in BUTTONS:
        if button.style == "large":
            x, y = button.pos
            w, h = button.size
            layer.rect((x - 2, y - 1, x + w + 2, y + h + 3), rgba(P.PANEL_DARK), radius=8)
    layer.onto(face)


def _sound_panel(face):
    _raised_panel(face, SOUND_PANEL, radius=6)
    x0, y0, x1, y1 = SOUND_PANEL
    sx0, sy0 = SPEAKER_POS
    sx1 = sx0 + SPEAKER_SIZE[0]
    layer = Layer(FACE_SIZE)
    for left, right in ((x0 + 12, sx0 - 10), (sx1 + 10, x1 - 12)):
        for y in range(y0 + 7, y1 - 6, 5):
            layer.rect((left, y + 0.6, right, y + 2.6), rgba(P.GRILLE_LIGHT), radius=1)
            layer.rect((left, y, right, y + 2), rgba(P.GRILLE_SLOT), radius=1)
    # Under the speaker picture: two quiet speakers turned towards each other,
    # seen only while the sound is switched off and the picture is hidden.
    cy = sy0 + SPEAKER_SIZE[1] / 2
    muted = rgba(P.SPEAKER_MUTED)
    speaker_glyph(layer, sx0 + 45, cy, +1, 19, muted)
    speaker_glyph(layer, sx1 - 45, cy, -1, 19, muted)
    layer.onto(face)


def _version(face):
    layer = Layer(FACE_SIZE)
    layer.text((FACE_SIZE[0] - 12, 519), VERSION_LABEL, "bold", 11, rgba(P.VERSION), "rs")
    layer.onto(face)


def backdrop():
    """The face without the picture buttons, as an RGBA picture."""
    face = vertical_gradient(FACE_SIZE, ((0, P.BODY_TOP), (1, P.BODY_BOTTOM))).convert("RGBA")
    for part in (_title_strip, _score_row, _board, _side_panel, _sound_panel, _version):
        part(face)
    return face


def with_buttons(base, pictures):
    """The face with each button's normal picture laid into its place.

    pictures: (button, normal picture) pairs.
    """
    face = base.copy()
    for button, picture in pictures:
        face.paste(picture, button.pos)
    return face
