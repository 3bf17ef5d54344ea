"""Classic games in the page: two people, and one against the computer, checked after every click
against the rules (tests/support/referee.py), as a player sees them."""
import pytest

from game_page import EMPTY, TEXTS, cell_middle, put, wait_for
from referee import BOXES, CENTRE, classic_result

GAP = (172, 205)  # between cells 7 and 8, where the grid line runs: no cell
BOX_OF_RESULT = {"PLAYER_ONE_WINS": "ONE", "PLAYER_TWO_WINS": "TWO", "COMPUTER_WINS": "COMPUTER", "DRAW": "DRAWS"}


def result(board, opponent):
    """The name of the status text that the board's nine centre cells call for, or None."""
    return classic_result("".join(board[n - 1] for n in CENTRE), opponent)


def expected_status(board, opponent):
    name = result(board, opponent)
    return TEXTS[name] if name else " "


def scores_after(name):
    """The score boxes after one game from zero that ended in result NAME."""
    return tuple(int(box == BOX_OF_RESULT[name]) for box in BOXES)


def start_game(page, opponent_button, start):
    page.press(opponent_button)
    if start == "right":
        page.right_click()
    else:
        page.press("NEW_GAME")
    wait_for(lambda: page.board() == EMPTY and page.status() == " ", "an empty board and no status text")


def play_people(page, board, moves):
    """X and O in turn (by the marks on `board`) on the cells of `moves`, each mark checked."""
    for cell in moves:
        board = put(board, cell, "XO"[sum(c != "." for c in board) % 2])
        page.click_cell(cell)
        wait_for(lambda: page.board() == board, f"{board} after a click on {cell}")
        page.check_face(board, expected_status(board, "human"), label=f"click on {cell}")
    return board


@pytest.mark.parametrize("start, moves", [
    ("right", (12, 17, 13, 18, 14)),        # player one wins
    ("new_game", (12, 17, 13, 18, 9, 19)),  # player two wins
    ("right", (13, 7, 9, 17, 12, 14, 18, 8, 19)),  # nine marks, no line: a draw
])
def test_two_people(page, start, moves):
    assert page.status() == TEXTS["START"] and page.board() == EMPTY and page.scores() == (0, 0, 0, 0)
    page.click_cell(13)  # before the first game: nothing
    page.settle()
    assert page.board() == EMPTY and page.status() == TEXTS["START"]
    start_game(page, "HUMAN", start)
    board = play_people(page, EMPTY, moves[:2])
    for point in (GAP, cell_middle(1), cell_middle(moves[0])):  # a gap, an outer cell, an occupied cell
        page.click_at(*point)
    page.settle()
    assert page.board() == board, "a click on a gap, an outer cell or an occupied cell placed a mark"
    board = play_people(page, board, moves[2:])
    name = result(board, "human")
    scores = scores_after(name)
    wait_for(lambda: page.status() == TEXTS[name] and page.scores() == scores, f"{name} and scores {scores}")
    free = [n for n in CENTRE if board[n - 1] == "."]
    page.click_cell(free[0] if free else 13)  # after the end: nothing
    page.settle()
    assert page.state() == (board, expected_status(board, "human"), scores)


def test_against_the_computer(page):
    """Free centre cells (13 first, then corners, then edges) until the game ends: after every X
    exactly one new O in a cell that was free (none once the X ended the game), and a status that
    fits the board; at the end one more in the winner's box."""
    start_game(page, "COMPUTER", "new_game")
    board = EMPTY
    for cell in (13, 7, 9, 17, 19, 8, 12, 14, 18):
        if board[cell - 1] != "." or result(board, "computer"):
            continue
        before = put(board, cell, "X")
        page.click_cell(cell)
        ended = result(before, "computer") is not None

        def answered():
            seen = page.board()
            new = [n for n in range(1, 26) if seen[n - 1] != before[n - 1]]
            return seen if (ended and not new) or (not ended and len(new) == 1) else None
        board = wait_for(answered, f"the X on {cell} and the computer's answer")
        page.settle()
        board = page.board()
        new_o = [n for n in range(1, 26) if board[n - 1] != before[n - 1]]
        assert all(board[n - 1] == "O" and n in CENTRE for n in new_o), f"{board}: the answer to X on {cell}"
        assert page.status() == expected_status(board, "computer"), board
    name = result(board, "computer")
    assert name, f"the game did not end: {board}"
    assert page.scores() == scores_after(name)
