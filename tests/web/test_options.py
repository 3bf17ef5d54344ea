"""The option buttons are refused during a game and taken after End Game."""
from game_page import EMPTY, cell_middle, put, wait_for


def test_options_refused_during_a_game_taken_after_end_game(page):
    page.press("HUMAN")
    page.right_click()
    wait_for(lambda: page.status() == " ", "the game started")
    page.click_cell(12)
    wait_for(lambda: page.board() == put(EMPTY, 12, "X"), "X on 12")
    for button in ("COMPUTER", "PLUS"):
        page.press(button)
    page.right_click()  # no new game either
    page.click_at(*cell_middle(1))  # an outer cell: still Classic mode, no mark
    page.click_cell(17)  # still two people: player two's O, and no computer move
    page.settle()
    board = put(put(EMPTY, 12, "X"), 17, "O")
    assert page.board() == board

    page.press("END_GAME")
    page.click_cell(13)  # the game has ended: nothing
    page.settle()
    assert page.board() == board
    for button in ("PLUS", "COMPUTER"):
        page.press(button)
    page.right_click()
    wait_for(lambda: page.board() == EMPTY, "a new game")
    page.click_cell(1)  # Plus mode against the computer: an X on an outer cell is answered on 13
    wait_for(lambda: page.board() == put(put(EMPTY, 1, "X"), 13, "O"), "X on 1 and the computer's O on 13")
