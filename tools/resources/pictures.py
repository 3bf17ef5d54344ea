"""The speaker picture and the X and O mark pictures."""

import math

import palette as P
from canvas import Layer, flat, rgba
from catalogue import CELL_SIZE, MARK_FIELD, SPEAKER_SIZE


def speaker_glyph(layer, mouth_x, cy, facing, height, colour, highlight=None):
    """A loudspeaker whose cone opens towards `facing` (-1 left, +1 right).

    mouth_x is the x of the cone's open end; the glyph lies behind it.
    """
    back = -facing
    cone = height * 0.36
    magnet_w, magnet_h = height * 0.34, height * 0.5
    neck = mouth_x + back * cone
    layer.polygon([(mouth_x, cy - height / 2), (neck, cy - magnet_h / 2),
                   (neck, cy + magnet_h / 2), (mouth_x, cy + height / 2)], colour)
    x0, x1 = sorted((neck - back * 0.3, neck + back * magnet_w))
    layer.rect((x0, cy - magnet_h / 2, x1, cy + magnet_h / 2), colour, radius=1)
    if highlight:
        layer.line(((mouth_x + back * 1.2, cy - height / 2 + 2.2),
                    (neck + back * 0.2, cy - magnet_h / 2 + 1.2)), highlight, 0.8)


def sound_waves(layer, mouth_x, cy, facing, radii, colour, width):
    """Arcs spreading from a speaker's mouth towards `facing`."""
    centre = mouth_x - facing * 3
    middle = 180 if facing < 0 else 0
    for r in radii:
        layer.arc((centre - r, cy - r, centre + r, cy + r), middle - 42, middle + 42,
                  colour, width)


def speaker_picture():
    """Two black loudspeakers facing outwards, sound spreading from both."""
    w, h = SPEAKER_SIZE
    picture = flat(SPEAKER_SIZE, P.PANEL)
    layer = Layer(SPEAKER_SIZE)
    cy = h / 2
    for facing, mouth in ((-1, 27.0), (1, w - 27.0)):
        speaker_glyph(layer, mouth, cy, facing, 22, rgba(P.SPEAKER), rgba(P.SPEAKER_HIGHLIGHT))
        sound_waves(layer, mouth, cy, facing, (7.5, 12.5, 17.5), rgba(P.SPEAKER), 2.0)
    return layer.onto(picture)


# -- marks -------------------------------------------------------------------
def _mark(draw_strokes):
    picture = flat(CELL_SIZE, MARK_FIELD)
    layer = Layer(CELL_SIZE)
    draw_strokes(layer, CELL_SIZE[0] / 2, CELL_SIZE[1] / 2)
    return layer.onto(picture)


def _x_strokes(layer, cx, cy):
    arm = 18.5
    diagonals = (((cx - arm, cy - arm), (cx + arm, cy + arm)),
                 ((cx + arm, cy - arm), (cx - arm, cy + arm)))
    for line in diagonals:
        layer.line(line, rgba(P.MARK_DARK), 9.0)
    for line in diagonals:
        layer.line(line, rgba(P.MARK), 7.0)
    for line in diagonals:
        layer.line(_sheen(line, 1.3, 4.0), rgba(P.MARK_LIGHT), 1.6)


def _sheen(line, offset, trim):
    """The stroke's line moved `offset` px towards the light (upwards), ends trimmed."""
    (x0, y0), (x1, y1) = line
    length = math.hypot(x1 - x0, y1 - y0)
    dx, dy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = (dy, -dx) if -dx < 0 else (-dy, dx)
    return ((x0 + nx * offset + dx * trim, y0 + ny * offset + dy * trim),
            (x1 + nx * offset - dx * trim, y1 + ny * offset - dy * trim))


def _o_strokes(layer, cx, cy):
    r = 20.5
    layer.ring((cx, cy), r, 9.0, rgba(P.MARK_DARK))
    layer.ring((cx, cy), r - 1, 7.0, rgba(P.MARK))
    layer.arc((cx - r + 2.2, cy - r + 2.2, cx + r - 2.2, cy + r - 2.2), 180, 290,
              rgba(P.MARK_LIGHT), 1.6)


def mark_x():
    return _mark(_x_strokes)


def mark_o():
    return _mark(_o_strokes)
