"""Anti-aliased drawing helpers shared by every picture.

A Layer is drawn at SCALE times the size of the picture it becomes and is
shrunk with LANCZOS when it is laid onto the picture, so edges, curves and
letters come out smooth.  Layers start fully transparent: only what is drawn
on a layer reaches the picture beneath it, and untouched pixels of the
picture keep their exact colour.  Every coordinate given to a Layer is in
pixels of the final picture and may be fractional.
"""

from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

SCALE = 4

FONT_DIR = Path("/usr/share/fonts/truetype/liberation")
FONTS = {
    "bold": FONT_DIR / "LiberationSans-Bold.ttf",
    "bold-italic": FONT_DIR / "LiberationSans-BoldItalic.ttf",
    "regular": FONT_DIR / "LiberationSans-Regular.ttf",
}

_font_cache = {}


def font(name, px):
    """The named font at a height of px picture pixels (scaled for a layer)."""
    key = (name, px)
    if key not in _font_cache:
        # The basic layout engine behaves the same with or without libraqm.
        _font_cache[key] = ImageFont.truetype(
            str(FONTS[name]), round(px * SCALE), layout_engine=ImageFont.Layout.BASIC
        )
    return _font_cache[key]


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    if factor <= 1:
        return tuple(round(c * factor) for c in colour[:3])
    t = factor - 1
    return tuple(round(c + (255 - c) * t) for c in colour[:3])


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a[:3], b[:3]))


def vertical_gradient(size, stops):
    """An RGB image of the given size whose rows run through the colour stops.

    stops: (position 0..1, colour) pairs in increasing position.
    """
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = (y + 0.5) / h
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1 or (p1, c1) == stops[-1]:
                u = 0.0 if p1 == p0 else min(max((t - p0) / (p1 - p0), 0.0), 1.0)
                column.putpixel((0, y), mix(c0, c1, u))
                break
    return column.resize((w, h), Image.NEAREST)


class Layer:
    """A transparent drawing surface for one picture or part of one."""

    def __init__(self, size):
        self.size = size
        self.image = Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image, "RGBA")

    @staticmethod
    def _scaled(values):
        return [v * SCALE for v in values]

    def _mask(self):
        return Image.new("L", self.image.size, 0)

    # -- shapes --------------------------------------------------------------
    def rect(self, box, fill, radius=0, outline=None, width=0):
        x0, y0, x1, y1 = self._scaled(box)
        self.draw.rounded_rectangle(
            (x0, y0, x1 - 1, y1 - 1), radius=radius * SCALE, fill=fill,
            outline=outline, width=round(width * SCALE),
        )

    def ellipse(self, box, fill=None, outline=None, width=0):
        x0, y0, x1, y1 = self._scaled(box)
        self.draw.ellipse((x0, y0, x1 - 1, y1 - 1), fill=fill, outline=outline,
                          width=round(width * SCALE))

    def ring(self, centre, radius, width, fill):
        cx, cy = centre
        self.ellipse((cx - radius, cy - radius, cx + radius, cy + radius),
                     outline=fill, width=width)

    def polygon(self, points, fill):
        self.draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=fill)

    def line(self, points, fill, width):
        """A polyline with round caps and joins."""
        pts = [(x * SCALE, y * SCALE) for x, y in points]
        w = width * SCALE
        self.draw.line(pts, fill=fill, width=round(w), joint="curve")
        r = w / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def arc(self, box, start, end, fill, width):
        x0, y0, x1, y1 = self._scaled(box)
        self.draw.arc((x0, y0, x1, y1), start, end, fill=fill, width=round(width * SCALE))

    def gradient_rect(self, box, stops, radius=0):
        """A (rounded) rectangle filled with a vertical gradient."""
        x0, y0, x1, y1 = [round(v) for v in self._scaled(box)]
        fill = vertical_gradient((x1 - x0, y1 - y0), stops).convert("RGBA")
        mask = self._mask()
        ImageDraw.Draw(mask).rounded_rectangle((x0, y0, x1 - 1, y1 - 1),
                                               radius=radius * SCALE, fill=255)
        self.image.paste(fill, (x0, y0), mask.crop((x0, y0, x1, y1)))

    def gradient_ellipse(self, box, stops):
        x0, y0, x1, y1 = [round(v) for v in self._scaled(box)]
        fill = vertical_gradient((x1 - x0, y1 - y0), stops).convert("RGBA")
        mask = self._mask()
        ImageDraw.Draw(mask).ellipse((x0, y0, x1 - 1, y1 - 1), fill=255)
        self.image.paste(fill, (x0, y0), mask.crop((x0, y0, x1, y1)))

    # -- text ----------------------------------------------------------------
    def text(self, xy, text, face, px, fill, anchor="ls"):
        """Text placed by a Pillow anchor (default: left end of the baseline)."""
        x, y = xy
        self.draw.text((x * SCALE, y * SCALE), text, font=font(face, px), fill=fill,
                       anchor=anchor)

    @staticmethod
    def text_width(text, face, px):
        return font(face, px).getlength(text) / SCALE

    @staticmethod
    def cap_height(face, px):
        top = font(face, px).getbbox("H", anchor="ls")[1]
        return -top / SCALE

    # -- result --------------------------------------------------------------
    def shrunk(self):
        return self.image.resize(self.size, Image.LANCZOS)

    def onto(self, picture, xy=(0, 0)):
        """Lay the layer, shrunk, onto an RGBA picture at xy."""
        picture.alpha_composite(self.shrunk(), tuple(xy))
        return picture


def flat(size, colour):
    """A plain opaque RGBA picture."""
    return Image.new("RGBA", size, rgba(colour))
