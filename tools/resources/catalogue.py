"""What the generator makes: every picture, sound and icon with its id.

Positions are those of the window's controls in its 800x544 client area;
the face (bitmap 40) is drawn around them.
"""

from dataclasses import dataclass, field

# -- the face ----------------------------------------------------------------
FACE_ID = 40
FACE_SIZE = (800, 544)

# Cells of the 5x5 board (81x66 each): left edges of the columns, tops of rows.
CELL_SIZE = (81, 66)
CELL_COLUMNS = (86, 177, 262, 348, 432)
CELL_ROWS = (101, 172, 242, 312, 382)

# Light grid lines, 4 px wide: (first, last) pixel of each line across its run.
GRID_VERTICAL = ((173, 176), (258, 261), (343, 346), (428, 431))
GRID_VERTICAL_RUN = (101, 449)            # y range of the vertical lines
GRID_HORIZONTAL = ((168, 171), (238, 241), (308, 311), (378, 381))
GRID_HORIZONTAL_RUN = (91, 514)           # x range of the horizontal lines

BOARD_BOX = (11, 69, 614, 474)            # near-black panel (x0, y0, x1, y1), x1/y1 exclusive
BOARD_COLOUR = (9, 16, 21)

# Score boxes: (label, x, y) of the 40x14 text box the program writes into.
SCORE_BOX_SIZE = (40, 14)
SCORE_BOXES = (
    ("Player 1", 125, 39),
    ("Player 2", 263, 39),
    ("Computer", 411, 39),
    ("Draws", 537, 39),
)

# The status line's text starts here, over the board; nothing is drawn there.
STATUS_ORIGIN = (220, 190)

VERSION_LABEL = "v1.0"


# -- picture buttons ---------------------------------------------------------
@dataclass(frozen=True)
class Button:
    normal: int                 # bitmap id of the normal picture
    pressed: int                # bitmap id of the pressed picture
    style: str                  # how it is drawn: see pictures.BUTTON_PAINTERS
    pos: tuple                  # top-left corner on the face
    size: tuple                 # size of the button and of its normal picture
    caption: str = ""
    pressed_size: tuple = None  # when the pressed picture differs in size

    @property
    def pressed_picture_size(self):
        return self.pressed_size or self.size


LARGE = (120, 36)
SMALL = (23, 20)

# In the order they stand on the face, top to bottom, left to right.
BUTTONS = (
    Button(100, 240, "large", (646, 92), LARGE, "New Game"),
    Button(450, 500, "large", (646, 143), LARGE, "Computer"),
    Button(600, 650, "large", (646, 195), LARGE, "Human"),
    Button(4400, 4500, "large", (646, 248), LARGE, "End Game"),
    Button(310, 350, "large", (646, 301), LARGE, "Exit Game"),
    Button(750, 800, "large", (646, 355), LARGE, "Classic"),
    Button(900, 950, "large", (646, 408), LARGE, "Plus (25)"),
    Button(1050, 1100, "minimise", (722, 4), SMALL),
    Button(1350, 1400, "help", (747, 4), SMALL, pressed_size=(23, 18)),
    Button(1200, 1250, "close", (772, 4), SMALL),
    Button(4250, 4300, "sound", (287, 491), (35, 35)),
)

# -- other pictures ----------------------------------------------------------
SPEAKER_ID = 4580
SPEAKER_POS = (236, 491)
SPEAKER_SIZE = (139, 36)

MARK_X_ID = 1760
MARK_O_ID = 1790
MARK_FIELD = (15, 15, 15)


# -- sounds ------------------------------------------------------------------
@dataclass(frozen=True)
class Sound:
    id: int
    channels: int
    bits: int
    rate: int
    ms: int
    recipe: str                 # a synth in sounds.RECIPES
    params: dict = field(default_factory=dict)

    @property
    def frames(self):
        """Sample frames: the length rounded to the nearest whole frame."""
        return (self.rate * self.ms + 500) // 1000


# Player one's jingles ring bright and rise in C major; the opponent's are a
# reedier voice in A minor, a little lower.  Each grows with the line's value.
SOUNDS = (
    Sound(1480, 1, 16, 22050, 31, "click"),
    Sound(1520, 1, 8, 8000, 283, "swoosh", dict(start_hz=2400, end_hz=180)),
    Sound(1560, 2, 16, 22050, 209, "tock", dict(hz=620)),
    Sound(1590, 2, 16, 22050, 687, "jingle",
          dict(voice="bell", root=72, steps=(0, 4, 7, 12), gap=0.085)),
    Sound(1620, 2, 16, 22050, 549, "jingle",
          dict(voice="reed", root=69, steps=(0, 3, 7), gap=0.095)),
    Sound(1650, 2, 16, 22050, 949, "jingle",
          dict(voice="bell", root=72, steps=(0, 4, 7, 12, 16), gap=0.08,
               chord=(0, 12, 16, 19))),
    Sound(1680, 2, 16, 22050, 734, "jingle",
          dict(voice="reed", root=69, steps=(0, 3, 7, 12), gap=0.09,
               chord=(0, 7, 12))),
    Sound(1710, 2, 16, 22050, 1158, "jingle",
          dict(voice="bell", root=72, steps=(0, 4, 7, 12, 16, 19, 24), gap=0.07,
               chord=(-12, 0, 12, 16, 19, 24), sparkle=True)),
    Sound(1740, 2, 16, 22050, 927, "jingle",
          dict(voice="reed", root=69, steps=(0, 3, 7, 12, 15), gap=0.08,
               chord=(-12, 0, 7, 12, 15))),
)

# -- icons -------------------------------------------------------------------
ICON_IDS = (8, 16)
# The desktop icon, one PNG per size that Linux menus and software centres ask for (hicolor theme).
LAUNCHER_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def launcher_png(size):
    return f"morvandel-{size}.png"
