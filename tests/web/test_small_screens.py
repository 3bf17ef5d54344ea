"""Beyond the desktop: the face scaled down to a small viewport keeps its proportions and every click
lands on the cell drawn under it; on a touch screen a tap is a left click."""
import pytest

from game_page import EMPTY, button_middle, cell_middle, put, wait_for

FACE = (800, 544)
# Every cell once, in an order that crosses the board, so that a hit test off by a cell shows.
CROSSING = (13, 1, 25, 5, 21, 7, 19, 9, 17, 3, 23, 11, 15, 2, 24, 6, 20, 4, 22, 10, 16, 8, 18, 12, 14)


@pytest.mark.parametrize("width, height", [(400, 700), (700, 300)])  # narrower, and lower, than the face
def test_scaled_face_clicks_land_on_their_cells(open_page, width, height):
    page = open_page(width=width, height=height)
    left, top, scale = page.face_rect()
    fitted = min(width / FACE[0], height / FACE[1])
    assert scale == pytest.approx(fitted, abs=0.01), "the face is not scaled to fit the viewport"
    rect_height = page.js("return document.getElementById('face').getBoundingClientRect().height")
    assert rect_height == pytest.approx(FACE[1] * scale, abs=1), "the face's proportions changed"
    assert left >= -0.5 and top >= -0.5 and left + FACE[0] * scale <= width + 0.5 and top + FACE[1] * scale <= height + 0.5
    page.press("PLUS")
    page.press("HUMAN")
    page.right_click()
    wait_for(lambda: page.status() == " ", "the game started")
    board = EMPTY
    for k, cell in enumerate(CROSSING):
        board = put(board, cell, "XO"[k % 2])
        page.click_cell(cell)
        wait_for(lambda: page.board() == board, f"a mark on cell {cell} only")


def test_touch_taps(open_page):
    page = open_page(width=360, height=640)
    page.resize(360, 640, touch=True)
    for button in ("HUMAN", "NEW_GAME"):
        page.tap_at(*button_middle(button))
    wait_for(lambda: page.status() == " ", "New Game tapped: a game started")
    for cell, board in ((13, put(EMPTY, 13, "X")), (7, put(put(EMPTY, 13, "X"), 7, "O"))):
        page.tap_at(*cell_middle(cell))
        wait_for(lambda: page.board() == board, f"{board} after a tap on {cell}")

