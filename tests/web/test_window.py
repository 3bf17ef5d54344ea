"""The window's own buttons and keys, said for a page: the arrow keys move the face, minimise folds
it into a bar that restores it, Exit Game and close end the program and offer to start it again."""
import pytest

from game_page import EMPTY, TEXTS, put, wait_for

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
