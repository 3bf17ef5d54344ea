"""Beyond the desktop: the face scaled down to a small viewport keeps its proportions and every click
lands on the cell drawn under it; on a touch screen a tap is a left click, and a tap beside a title bar
button takes that button; the face is never painted without its picture."""
import pytest

from game_page import BUTTONS, EMPTY, TEXTS, button_middle, cell_middle, put, wait_for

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



# Face pixels beside each title bar button (outside its own 23x20): one a finger taps on a phone, far
# enough that the browser's own nudging of a tap towards a near button does not reach it; one close
# by for a mouse on the whole face; and what shows that the button acted.
BESIDE_TITLE_BAR_BUTTONS = {
    "MINIMISE": ((670, 60), (712, 14), lambda page: page.shown("#folded")),  # left of it
    "HELP": ((758, 75), (758, 34), lambda page: len(page.driver.window_handles) > 1),  # under it
    "CLOSE": ((785, 80), (783, 34), lambda page: page.shown("#ended")),  # under it
}


def outside(button, fx, fy):
    x, y, w, h = BUTTONS[button][:4]
    return not (x <= fx < x + w and y <= fy < y + h)


@pytest.mark.parametrize("button", BESIDE_TITLE_BAR_BUTTONS)
def test_a_tap_beside_a_title_bar_button_on_a_phone_takes_it(open_page, button):
    page = open_page(width=360, height=640)
    page.resize(360, 640, touch=True)
    (fx, fy), _, acted = BESIDE_TITLE_BAR_BUTTONS[button]
    assert outside(button, fx, fy)
    page.viewport_shot("phone")
    page.tap_at(fx, fy)
    wait_for(lambda: acted(page), f"{button} acting on a tap at face pixel {fx, fy}")


def test_controls_near_the_title_bar_keep_their_own_taps_and_a_mouse_its_clicks(open_page):
    page = open_page(width=360, height=640)
    page.resize(360, 640, touch=True)
    for button in ("PLUS", "HUMAN"):  # the whole board, and no computer to answer
        page.tap_at(*button_middle(button))
    page.tap_at(764, 93)  # New Game's top right corner, under the help button's margin
    wait_for(lambda: page.status() == " ", "New Game tapped: a game started")
    page.tap_at(511, 102)  # cell 5's top right corner, the cell nearest the title bar
    wait_for(lambda: page.board() == put(EMPTY, 5, "X"), "X on cell 5")
    # With a mouse on the whole face, beside a button is on the face: nothing but a click on it.
    page = open_page(width=1024, height=768)
    for button, (_, (fx, fy), acted) in BESIDE_TITLE_BAR_BUTTONS.items():
        assert outside(button, fx, fy)
        page.click_at(fx, fy)
        page.settle()
        assert not acted(page), f"a mouse click beside {button} at scale 1 took the button"
    assert page.shown("#face")


def test_the_face_is_first_painted_with_its_picture(open_page, site_with_slow_face):
    """The face picture comes late: no frame shows the face before its picture."""
    watch = """globalThis.facelessFrames = 0;
        const look = () => {
            const face = document.getElementById('face');
            const picture = face && face.querySelector('img[data-picture]');
            if (face && !face.hidden && !(picture && picture.complete && picture.naturalWidth > 0)) facelessFrames++;
            requestAnimationFrame(look);
        };
        requestAnimationFrame(look);"""
    page = open_page(site_with_slow_face, before_load=watch)
    assert page.status() == TEXTS["START"]
    assert page.js("return facelessFrames") == 0, "frames painted the face without its picture"
