"""The picture buttons: normal and pressed pictures of every button.

Each painter draws onto a backdrop, the part of the window the button
covers, so the rounded corners blend into what surrounds the button.
"""

import math

import palette as P
from canvas import Layer, rgba, shade


def _darker(stops, factor):
    return tuple((pos, shade(colour, factor)) for pos, colour in stops)


def _caption_baseline(height, face, px):
    """Baseline that centres capital letters vertically."""
    return height / 2 + Layer.cap_height(face, px) / 2


# -- large buttons -----------------------------------------------------------
def paint_large(picture, button, pressed):
    w, h = picture.size
    layer = Layer((w, h))
    rim = (P.BUTTON_RIM_DARK, P.BUTTON_RIM_LIGHT) if pressed else (P.BUTTON_RIM_LIGHT,
                                                                   P.BUTTON_RIM_DARK)
    body = _darker(P.BUTTON_GLOSS, P.PRESSED_DARKEN) if pressed else P.BUTTON_GLOSS

    layer.rect((0, 0, w, h), rgba(P.BUTTON_OUTLINE), radius=6)
    # The rim shows light along the top and dark along the bottom (reversed
    # when pressed): it is a gradient just outside the body.
    layer.gradient_rect((1, 1, w - 1, h - 1), ((0.0, rim[0]), (1.0, rim[1])), radius=5)
    layer.gradient_rect((2.5, 2.5, w - 2.5, h - 2.5), body, radius=3.5)

    px, colour, shadow, dx, dy = (
        (14, P.CAPTION_PRESSED, P.CAPTION_SHADOW_PRESSED, 0.5, 1.5) if pressed
        else (15, P.CAPTION, P.CAPTION_SHADOW, 0.0, 0.0))
    x = w / 2 + dx
    y = _caption_baseline(h, "bold", px) + dy
    layer.text((x + 1.25, y + 1.25), button.caption, "bold", px, rgba(shadow), anchor="ms")
    layer.text((x, y), button.caption, "bold", px, rgba(colour), anchor="ms")
    return layer.onto(picture)


# -- small caption-style buttons ---------------------------------------------
def _small_body(layer, w, h, stops, pressed):
    if pressed:
        stops = _darker(stops, P.PRESSED_DARKEN)
    layer.rect((0, 0, w, h), rgba(shade(stops[-1][1], 0.45)), radius=3.5)
    layer.gradient_rect((1, 1, w - 1, h - 1), stops, radius=2.5)


def _glyph_colour(pressed):
    return rgba(P.GLYPH_PRESSED if pressed else P.GLYPH)


def paint_minimise(picture, button, pressed):
    w, h = picture.size
    layer = Layer((w, h))
    _small_body(layer, w, h, P.SMALL_BLUE, pressed)
    top = h - 7 + (0.5 if pressed else 0)
    layer.rect((6.5, top, w - 6.5, top + 2.75), _glyph_colour(pressed), radius=1)
    return layer.onto(picture)


def paint_close(picture, button, pressed):
    w, h = picture.size
    layer = Layer((w, h))
    _small_body(layer, w, h, P.SMALL_RED, pressed)
    cx, cy = w / 2, h / 2 + (0.5 if pressed else 0)
    arm = 4.0 * h / 20
    for sx in (-1, 1):
        layer.line(((cx - sx * 4.0, cy - arm), (cx + sx * 4.0, cy + arm)),
                   _glyph_colour(pressed), 2.4)
    return layer.onto(picture)


def paint_help(picture, button, pressed):
    w, h = picture.size
    layer = Layer((w, h))
    _small_body(layer, w, h, P.SMALL_BLUE, pressed)
    px = 14 * h / 20
    y = _caption_baseline(h, "bold", px) + (0.5 if pressed else 0)
    layer.text((w / 2, y), "?", "bold", px, _glyph_colour(pressed), anchor="ms")
    return layer.onto(picture)


# -- the sound button --------------------------------------------------------
def _spiral(cx, cy, r_inner, r_outer, turns, phase):
    steps = 90
    points = []
    for i in range(steps + 1):
        t = i / steps
        angle = phase + t * turns * 2 * math.pi
        r = r_inner + (r_outer - r_inner) * t
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def paint_sound(picture, button, pressed):
    w, h = picture.size
    cx, cy = w / 2, h / 2
    r = (w / 2 - 1.5) * (0.86 if pressed else 1.0)

    shadow = Layer((w, h))
    shadow.ellipse((cx - r, cy - r + 1.2, cx + r, cy + r + 1.2), fill=(0, 0, 0, 90))
    shadow.onto(picture)

    layer = Layer((w, h))
    disc = _darker(P.SWIRL_DISC, 0.85) if pressed else P.SWIRL_DISC
    inner = _darker(P.SWIRL_INNER, 0.85) if pressed else P.SWIRL_INNER
    layer.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rgba(P.SWIRL_RIM))
    layer.gradient_ellipse((cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1), disc)
    ri = r - 3
    layer.gradient_ellipse((cx - ri, cy - ri, cx + ri, cy + ri), inner)
    arm = rgba(shade(P.SWIRL_ARM, 0.85) if pressed else P.SWIRL_ARM)
    for phase in (0.0, math.pi):
        layer.line(_spiral(cx, cy, 1.0, ri - 2.2, 1.15, phase), arm, 2.2 * r / 16)
    layer.ellipse((cx - 1.8, cy - 1.8, cx + 1.8, cy + 1.8), fill=arm)
    layer.onto(picture)

    gloss = Layer((w, h))
    gloss.ellipse((cx - r * 0.62, cy - r * 0.9, cx + r * 0.62, cy - r * 0.05),
                  fill=(255, 255, 255, 46))
    return gloss.onto(picture)


BUTTON_PAINTERS = {
    "large": paint_large,
    "minimise": paint_minimise,
    "close": paint_close,
    "help": paint_help,
    "sound": paint_sound,
}


def paint(button, backdrop, pressed):
    """The picture of a button drawn over a copy of its backdrop (RGBA)."""
    size = button.pressed_picture_size if pressed else button.size
    picture = backdrop.copy()
    if picture.size != size:
        picture = picture.resize(size)
    return BUTTON_PAINTERS[button.style](picture, button, pressed)
