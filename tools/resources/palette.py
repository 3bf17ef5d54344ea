"""The colours of the window and its pictures."""

# Window body and panels
TITLE_TOP = (44, 104, 206)
TITLE_BOTTOM = (16, 52, 138)
TITLE_EDGE = (8, 24, 64)
BODY_TOP = (56, 70, 92)
BODY_BOTTOM = (32, 41, 56)
PANEL = (112, 130, 156)            # the grey-blue of the side and bottom panels
PANEL_LIGHT = (166, 182, 204)      # light rim of a raised panel
PANEL_DARK = (62, 74, 94)          # dark rim, recesses
FRAME = (20, 27, 37)               # frame around the board
FRAME_LIGHT = (92, 108, 132)

# Text on the face
LABEL = (228, 234, 244)
LABEL_SHADOW = (16, 22, 32)
TITLE_TEXT = (255, 255, 255)
TITLE_SHADOW = (8, 26, 80)
PLUS_SUFFIX = (255, 204, 72)
VERSION = (150, 164, 186)

SCORE_BOX = (255, 255, 255)
SCORE_BOX_RIM = (138, 152, 176)

# Board and marks
GRID = (196, 202, 212)
MARK = (214, 219, 226)
MARK_LIGHT = (244, 246, 250)
MARK_DARK = (150, 156, 166)

# Picture buttons
BUTTON_OUTLINE = (8, 26, 84)
BUTTON_RIM_LIGHT = (184, 218, 255)
BUTTON_RIM_DARK = (10, 42, 130)
BUTTON_GLOSS = ((0.0, (120, 186, 255)), (0.48, (58, 136, 250)),
                (0.52, (26, 96, 230)), (1.0, (46, 134, 252)))
CAPTION = (255, 255, 255)
CAPTION_PRESSED = (196, 202, 214)
CAPTION_SHADOW = (120, 0, 0)
CAPTION_SHADOW_PRESSED = (80, 0, 0)
PRESSED_DARKEN = 0.70

SMALL_BLUE = ((0.0, (96, 164, 255)), (0.5, (46, 120, 240)), (1.0, (22, 80, 204)))
SMALL_RED = ((0.0, (255, 136, 88)), (0.5, (236, 84, 40)), (1.0, (196, 46, 20)))
GLYPH = (255, 255, 255)
GLYPH_PRESSED = (170, 174, 184)

SWIRL_DISC = ((0.0, (76, 150, 255)), (1.0, (16, 58, 170)))
SWIRL_INNER = ((0.0, (30, 92, 214)), (1.0, (50, 132, 250)))
SWIRL_ARM = (176, 222, 255)
SWIRL_RIM = (8, 30, 96)

SPEAKER = (14, 16, 20)
SPEAKER_HIGHLIGHT = (70, 76, 88)
SPEAKER_MUTED = (72, 84, 104)
GRILLE_SLOT = (46, 56, 72)
GRILLE_LIGHT = (150, 166, 190)

# Icon
ICON_GRID = (128, 134, 146)
ICON_X = (28, 92, 214)
ICON_O = (222, 64, 32)
EMBLEM_TILE = (236, 241, 250)
