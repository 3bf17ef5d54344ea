"""Plus games in the page, every click's board, status line and score boxes checked against the
rules' line scoring (tests/support/referee.py): lines of three, four and five of both players."""
from game_page import EMPTY, TEXTS, put, wait_for
from referee import PlusScore

# X fills the top row from the left, O the bottom row: lines of three, four and five for each (1, 3
# and 5 points); then the rest of the grid.
PEOPLE = (1, 21, 2, 22, 3, 23, 4, 24, 5, 25, 13, 7, 8, 9, 6, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20)
SCORES_AFTER_ROWS = {3: (1, 0), 23: (1, 1), 4: (4, 1), 24: (4, 4), 5: (9, 4), 25: (9, 9)}


def start_plus(page, opponent):
    page.press("PLUS")
    page.press(opponent)
    page.right_click()
    wait_for(lambda: page.board() == EMPTY and page.status() == " ", "an empty board and no status text")


def test_two_people(page):
    start_plus(page, "HUMAN")
    board, score = EMPTY, PlusScore(EMPTY, (0, 0, 0, 0))
    for k, cell in enumerate(PEOPLE):
        board = put(board, cell, "XO"[k % 2])
        score.click(board, "TWO")
        scores = tuple(score.scores)
        page.click_cell(cell)
        status = " " if "." in board else TEXTS["ROUND_OVER"]
        wait_for(lambda: page.state() == (board, status, scores), f"{board}|{status}|{scores} after {cell}")
        page.check_face(board, status, label=f"click on {cell}")
        if cell in SCORES_AFTER_ROWS:  # the rows alone, in the rules' words: 1, 3 and 5 points
            assert scores[:2] == SCORES_AFTER_ROWS[cell]
    page.click_cell(13)  # after the end: nothing
    page.settle()
    assert page.state() == (board, TEXTS["ROUND_OVER"], scores)


def test_against_the_computer(page):
    """Free cells, centre first: every X answered by one O in a free cell, none after the 13th X;
    each click's event (the X's and the O's lines together) scored."""
    start_plus(page, "COMPUTER")
    board, score = EMPTY, PlusScore(EMPTY, (0, 0, 0, 0))
    order = (13, 7, 8, 9, 12, 14, 17, 18, 19) + tuple(n for n in range(1, 26) if n not in (7, 8, 9, 12, 13, 14, 17, 18, 19))
    xs = 0
    for cell in order:
        if board[cell - 1] != ".":
            continue
        before = put(board, cell, "X")
        xs += 1
        page.click_cell(cell)

        def answered():
            seen = page.board()
            new = [n for n in range(1, 26) if seen[n - 1] != before[n - 1]]
            return seen if len(new) == (0 if xs == 13 else 1) and seen[cell - 1] == "X" else None
        after = wait_for(answered, f"the X on {cell} and the computer's answer")
        page.settle()
        assert page.board() == after
        new_o = [n for n in range(1, 26) if after[n - 1] != before[n - 1]]
        assert all(after[n - 1] == "O" for n in new_o), after
        score.click(after, "COMPUTER")
        scores = tuple(score.scores)
        board = after
        status = " " if "." in board else TEXTS["ROUND_OVER"]
        assert page.state() == (board, status, scores), f"after X on {cell}"
    assert xs == 13 and board.count("O") == 12 and page.status() == TEXTS["ROUND_OVER"]
