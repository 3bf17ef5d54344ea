"""Beyond the desktop: the face scaled down to a small viewport keeps its proportions and every click
lands on the cell drawn under it; on a touch screen a tap is a left click, a long press the right
click, a tap beside minimise or help takes that button but nothing beside close or between them, and
a game plays to its end by touch alone; a mouse hits only the buttons' own rectangles at any scale;
full screen is offered, the app's manifest asks for full screen in landscape; the face
is shown only once every picture it can show is decoded."""
import pytest

from game_page import BUTTONS, EMPTY, TEXTS, button_middle, cell_middle, put, wait_for
from morvandel_drive.screen import CENTRE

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
    page = phone(open_page)
    for button in ("HUMAN", "NEW_GAME"):
        page.tap_at(*button_middle(button))
    wait_for(lambda: page.status() == " ", "New Game tapped: a game started")
    for cell, board in ((13, put(EMPTY, 13, "X")), (7, put(put(EMPTY, 13, "X"), 7, "O"))):
        page.tap_at(*cell_middle(cell))
        wait_for(lambda: page.board() == board, f"{board} after a tap on {cell}")



# Face pixels beside each title bar button (outside its own 23x20): one a finger taps on a phone; one
# close by for a mouse; and what shows that the button acted.
BESIDE_TITLE_BAR_BUTTONS = {
    "MINIMISE": ((670, 60), (712, 14), lambda page: page.shown("#folded")),  # left of it
    "HELP": ((758, 75), (758, 34), lambda page: len(page.driver.window_handles) > 1),  # under it
    "CLOSE": ((785, 80), (783, 34), lambda page: page.shown("#ended")),  # under it
}
ACTED = {name: acted for name, (_, _, acted) in BESIDE_TITLE_BAR_BUTTONS.items()}
# Taps on a phone held upright (face pixels) and the button each takes: a finger's margin beside
# minimise and help; nothing in the 2-pixel gaps between the buttons (one pixel right of help's edge)
# nor beside close, where a stray tap would end the program; close on close itself.
PHONE_TAPS = [((670, 60), "MINIMISE"), ((758, 75), "HELP"), ((746, 14), None), ((770, 14), None),
              ((785, 80), None), ((785, 30), None), ((797, 10), None), ((783, 14), "CLOSE")]


def touch(page, kind, x, y):
    """A finger coming down at viewport point (x, y) (a fingertip's size: the browser's own guess of
    the nearest button would reach a neighbour), or lifted."""
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "radiusX": 10, "radiusY": 10}] if kind != "touchEnd" else []})


def outside(button, fx, fy):
    x, y, w, h = BUTTONS[button][:4]
    return not (x <= fx < x + w and y <= fy < y + h)


def phone(open_page, width=360, height=640):
    page = open_page(width=width, height=height)
    page.resize(width, height, touch=True)
    return page


@pytest.mark.parametrize("point, button", PHONE_TAPS, ids=[f"{x},{y}" for (x, y), _ in PHONE_TAPS])
def test_a_tap_near_the_title_bar_buttons_on_a_phone(open_page, point, button):
    page = phone(open_page)
    page.viewport_shot("phone")
    left, top, scale = page.face_rect()  # a face pixel is about half a CSS pixel: aim at its middle
    touch(page, "touchStart", left + (point[0] + 0.5) * scale, top + (point[1] + 0.5) * scale)
    touch(page, "touchEnd", 0, 0)
    took = lambda: [name for name, acted in ACTED.items() if acted(page)]  # noqa: E731
    if button:
        wait_for(lambda: ACTED[button](page), f"{button} acting on a tap at face pixel {point}")
    else:
        try:
            page.settle()  # the tap gave the face the keyboard, and every input is handled
        except AssertionError as e:
            raise AssertionError(f"the tap at {point} did not stay on the face: {took()} took it") from e
    assert took() == ([button] if button else [])


def test_controls_near_the_title_bar_keep_their_own_taps_and_a_mouse_its_clicks(open_page):
    page = phone(open_page)
    for button in ("PLUS", "HUMAN"):  # the whole board, and no computer to answer
        page.tap_at(*button_middle(button))
    page.tap_at(764, 93)  # New Game's top right corner, under the help button's margin
    wait_for(lambda: page.status() == " ", "New Game tapped: a game started")
    page.tap_at(511, 102)  # cell 5's top right corner, the cell nearest the title bar
    wait_for(lambda: page.board() == put(EMPTY, 5, "X"), "X on cell 5")
    # With a mouse, at any scale, beside a button is on the face: nothing but a click on it.
    for width, height in ((1024, 768), (700, 400)):
        page = open_page(width=width, height=height)
        for button, (finger, near, acted) in BESIDE_TITLE_BAR_BUTTONS.items():
            for fx, fy in (finger, near):
                assert outside(button, fx, fy)
                page.click_at(fx, fy)
                page.settle()
                assert not acted(page), f"a mouse click at {fx, fy} beside {button} at {width}x{height} took the button"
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




@pytest.mark.parametrize("width, height", [(360, 640), (844, 390)])
def test_a_phone_player_starts_plays_and_ends_a_game_by_touch_alone(open_page, width, height):
    """A long press starts the game ("Right click to Start") before the finger is lifted, and its
    release places nothing; two fingers place nothing; then taps on free centre cells against the
    computer, to a result."""
    page = phone(open_page, width, height)
    touch(page, "touchStart", *page.to_viewport(*cell_middle(13)))
    wait_for(lambda: page.status() == " ", "the game started by a finger held on the face")
    touch(page, "touchEnd", 0, 0)
    page.settle()
    assert page.board() == EMPTY, "the end of the long press placed a mark"
    # Two fingers on the face are a pinch, which places nothing (nor is any right click heeded now).
    first, second = page.to_viewport(*cell_middle(13)), page.to_viewport(*cell_middle(19))
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
        {"x": first[0], "y": first[1], "id": 0}]})
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
        {"x": first[0], "y": first[1], "id": 0}, {"x": second[0], "y": second[1], "id": 1}]})
    touch(page, "touchEnd", 0, 0)
    page.settle()
    assert page.board() == EMPTY, "a finger of a pinch placed a mark"
    results = {TEXTS[name] for name in ("PLAYER_ONE_WINS", "COMPUTER_WINS", "DRAW")}
    while page.status() not in results:
        board = page.board()
        cell = next(c for c in CENTRE if board[c - 1] == ".")
        page.tap_at(*cell_middle(cell))
        wait_for(lambda: page.board()[cell - 1] == "X" and (page.board().count("O") == board.count("O") + 1
                                                             or page.status() in results), f"X on {cell} and the answer")
    assert sum(page.scores()) == 1 and page.shown("#face")
    page.viewport_shot(f"played-{width}x{height}")


def test_full_screen_is_offered_beside_the_face(open_page):
    page = phone(open_page)
    touch(page, "touchStart", 180, 630)  # below the face
    touch(page, "touchEnd", 0, 0)
    wait_for(lambda: page.js("return document.fullscreenElement !== null"), "full screen after a tap beside the face")


def test_the_app_opens_full_screen_in_landscape(page):
    manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
    assert not manifest.get("errors"), manifest["errors"]
    parsed = manifest["data"] and __import__("json").loads(manifest["data"])
    assert (parsed["display"], parsed["orientation"]) == ("fullscreen", "landscape")


def test_every_picture_is_decoded_before_the_face_takes_a_click(open_page, site_with_slow_pictures):
    """The pressed pictures and the marks come a second late: the face is shown only once they are in."""
    watch = """globalThis.lateAtFirstFrame = null;
        const look = () => {
            const face = document.getElementById('face');
            if (face && !face.hidden && face.querySelector('img[data-picture]')) {
                const done = new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
                lateAtFirstFrame = [...globalThis.wanted].filter((path) => !done.has(path));
            } else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);"""
    url, wanted = site_with_slow_pictures
    page = open_page(url, before_load=f"globalThis.wanted = {sorted(wanted)!r};" + watch)
    assert page.js("return lateAtFirstFrame") == [], "the face was shown before these pictures came"
