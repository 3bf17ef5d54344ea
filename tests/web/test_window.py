"""The window's own buttons and keys, said for a page: the face placed by the window's rule, the arrow
keys move it and no other key does anything (no picture button takes the keyboard), minimise folds
it into a bar that restores it, Exit Game and close end the program and offer to start it again."""
import pytest

from game_page import EMPTY, TEXTS, button_middle, put, wait_for

MOVES = {"ArrowRight": (2, 0), "ArrowDown": (0, 2), "ArrowLeft": (-2, 0), "ArrowUp": (0, -2)}


def test_arrow_keys_move_the_face_two_pixels(page):
    left, top, _ = page.face_rect()
    for key, (dx, dy) in MOVES.items():
        page.key(key)
        left, top = left + dx, top + dy
        wait_for(lambda: page.face_rect()[:2] == pytest.approx((left, top), abs=0.01), f"the face at {left, top} after {key}")
    for key in ("Enter", "a", "F5"):
        page.key(key)
    page.settle()
    assert page.face_rect()[:2] == pytest.approx((left, top), abs=0.01), "a key other than the arrows moved the face"
    assert page.shown("#face")


@pytest.mark.parametrize("width, height", [(1024, 768), (1920, 1080), (900, 650)])
def test_the_face_sits_where_the_window_would_on_a_screen_the_viewports_size(open_page, width, height):
    page = open_page(width=width, height=height)
    x, y = width // 2 - 396, height // 2 - 350  # the window's place on a screen of that size
    inside = (max(0, min(x, width - 800)), max(0, min(y, height - 544)))  # the page keeps it in view
    assert page.face_rect() == pytest.approx(inside + (1,), abs=0.01)


def mouse(page, kind, x, y, buttons):
    """One mouse event of the left button at viewport point (x, y)."""
    page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
        "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0})


def test_no_key_but_the_arrows_does_anything_and_no_button_takes_the_keyboard(page):
    """Tab, Enter and Space with the face holding the keyboard, and after a press on New Game let go
    beside it (the keyboard went with the press), press no button and change nothing."""
    page.press("HUMAN")
    page.right_click()
    page.click_cell(13)
    wait_for(lambda: page.board() == put(EMPTY, 13, "X"), "X on 13")
    place = page.face_rect()
    keys = ("Enter", " ", "Tab", "Tab", "Enter", "a", "Escape")
    for key in keys:
        page.key(key)
    x, y = page.to_viewport(*button_middle("NEW_GAME"))
    for kind, buttons, at in (("mouseMoved", 0, (x, y)), ("mousePressed", 1, (x, y)), ("mouseMoved", 1, (5, 5)),
                              ("mouseReleased", 0, (5, 5))):
        mouse(page, kind, *at, buttons)
    for key in keys:
        page.key(key)
    page.click_at(30, 300)  # the face on no cell: it takes the keyboard back
    page.settle()
    assert page.state() == (put(EMPTY, 13, "X"), " ", (0, 0, 0, 0)), "a key pressed a button"
    assert page.face_rect() == place and page.shown("#face") and page.box() is None
    assert page.js("return document.querySelectorAll('#face button[tabindex=\"-1\"]').length") == len(page.js(
        "return [...document.querySelectorAll('#face button')]")), "a picture button is in the Tab order"


def test_minimise_folds_the_face_and_the_bar_restores_it(page):
    page.press("HUMAN")
    page.right_click()
    page.click_cell(13)
    wait_for(lambda: page.board() == put(EMPTY, 13, "X"), "X on 13")
    page.press("MINIMISE")
    wait_for(lambda: page.shown("#folded") and not page.shown("#face"), "the folded bar instead of the face")
    assert page.js("return document.getElementById('folded').textContent.trim()") == "MORVANDEL_plus"
    page.driver.find_element("css selector", "#folded").click()
    wait_for(lambda: page.shown("#face") and not page.shown("#folded"), "the face restored")
    page.click_cell(7)  # the same game goes on: player two's O
    wait_for(lambda: page.board() == put(put(EMPTY, 13, "X"), 7, "O"), "O on 7")


@pytest.mark.parametrize("button", ["EXIT_GAME", "CLOSE"])
def test_exit_ends_the_program_and_start_again_starts_afresh(page, button):
    page.press("HUMAN")
    page.right_click()
    for cell in (12, 17, 13, 18, 14):  # player one wins: a total to lose
        page.click_cell(cell)
    wait_for(lambda: page.scores() == (1, 0, 0, 0), "player one's point")
    page.press(button)
    wait_for(lambda: page.shown("#ended") and not page.shown("#face"), "the ended line instead of the face")
    assert "The game has ended." in page.js("return document.getElementById('ended').textContent")
    page.driver.find_element("css selector", "#start-again").click()
    wait_for(lambda: page.shown("#face") and not page.shown("#ended"), "the face again")
    page.wait_painted()
    assert page.state() == (EMPTY, TEXTS["START"], (0, 0, 0, 0))
