"""Plus games played with the real mouse on the real window: Plus (25), Human and a right click start
a game on the empty 5x5 board; two people fill the top row (player one's box reads 1, 4, 9) and
then the grid to " 'ROUND OVER '"; against the computer every X is answered by an O in a free cell
until " 'ROUND OVER '" after the 13th X. After every click the whole board, the status line and the
four score boxes must read as the referee works them out from the marks."""
import copy

import referee
from morvandel_drive.game import Board, TEXTS

EMPTY = "." * 25
ROUND_OVER = TEXTS["ROUND_OVER"]
state = {}  # the board and the scoring as the last case left them


def put(board, cell, mark):
    return board[:cell - 1] + mark + board[cell:]


def expect_board(game, label, expected):
    seen = game.wait(label, 5, lambda shot: shot.board() == expected and expected)
    assert seen, f"{label}: expected {expected}, the screen shows {game.last_shot.board()} ({game.last_shot.path})"


def read_now(game, label):
    return game.shot(label).board()


def test_window_is_shown_and_painted(game):
    assert game.start_times


def test_plus_human_and_a_right_click_start_a_plus_game(game):
    game.click_button("PLUS")
    game.click_button("HUMAN")
    # A button's repaint takes a while under emulation: wait for the board, then read the scores.
    assert game.wait("before-start", 5, lambda shot: shot.board()[:2] == (EMPTY, TEXTS["START"])), game.last_shot.board()
    scores = game.last_shot.board().scores
    game.click_cell(18, 3)
    expect_board(game, "right-click-started", Board(EMPTY, "none", scores))


def people_moves(game, board, score, steps):
    """X and O in turn on the cells of STEPS, each click checked against the referee's board and
    scores; a step (CELL, N) also names what player one's box must read after it."""
    for step in steps:
        cell, want = step if isinstance(step, tuple) else (step, None)
        mark = "X" if (25 - board.count(".")) % 2 == 0 else "O"
        game.click_cell(cell)
        board = put(board, cell, mark)
        score.click(board, "TWO")
        expect_board(game, f"people-cell{cell}-{mark}", Board(board, "none" if "." in board else ROUND_OVER, score.texts()))
        if want is not None:
            assert game.last_shot.score("ONE") == want, f"player one's box after X on {cell}"
    return board


def test_two_people_the_top_row_from_the_left_scores_1_4_9(game):
    seen = read_now(game, "people-start")
    assert seen[:2] == (EMPTY, "none")
    # Player two's O on 12, 14, 22 and 24 complete no line.
    score = referee.PlusScore(seen.cells, seen.scores)
    people_moves(game, seen.cells, score, [1, 12, 2, 14, (3, "1"), 22, (4, "4"), 24, (5, "9")])


def test_two_people_fill_the_grid_to_round_over_then_clicks_change_nothing(game):
    seen = read_now(game, "people-row-done")
    assert seen[:2] == ("XXXXX......O.O.......O.O.", "none")
    score = referee.PlusScore(seen.cells, seen.scores)
    # An order that also makes the two boxes show every digit (player one 12, 13, 18, player two 1, 2,
    # 5, 6, 7): the digit pictures of score-digits.txt come from this game.
    board = people_moves(game, seen.cells, score, [7, 6, 21, 13, 18, 17, 16, 9, 19, 10, 23, 15, 11, 25, 8, 20])
    game.click_cell(13)
    assert game.settle()
    assert read_now(game, "click-after-round-over") == Board(board, ROUND_OVER, score.texts())


def computer_answer(previous, cell, score, shot):
    """The screen shows the X on CELL, one new O in a cell that was free (none once the grid is
    full), all other marks as before, the status and the scores the referee works out."""
    seen = shot.board()
    board = seen.cells
    if board[cell - 1] != "X":
        return None
    changed = [i for i in range(25) if i != cell - 1 and board[i] != previous[i]]
    if any(previous[i] != "." or board[i] != "O" for i in changed) or len(changed) != (1 if "." in board else 0):
        return None
    if seen.status != ("none" if "." in board else ROUND_OVER):
        return None
    trial = copy.deepcopy(score)
    trial.click(board, "COMPUTER")
    return (seen, trial) if seen.scores == trial.texts() else None


def test_against_the_computer_13_x_each_answered_to_round_over(game):
    game.click_button("COMPUTER")
    game.click_button("NEW_GAME")
    assert game.wait("computer-new-game", 5, lambda shot: shot.board()[:2] == (EMPTY, "none")), game.last_shot.board()
    seen = game.last_shot.board()
    score = referee.PlusScore(seen.cells, seen.scores)
    board, x_count = seen.cells, 0
    while "." in board:
        cell = next(c for c in (13, 7, 9, 17, 19, 1, 5, 21, 25, 3, 11, 15, 23, *range(1, 26)) if board[c - 1] == ".")
        x_count += 1
        assert x_count <= 13, "a 14th X without the end of the game"
        game.click_cell(cell)
        answer = game.wait(f"computer-x{cell}", 5, lambda shot: computer_answer(board, cell, score, shot))
        assert answer, f"after X {x_count} on cell {cell} on {board}: the screen shows {game.last_shot.board()}"
        seen, score = answer
        board = seen.cells
    assert seen.status == ROUND_OVER
    assert (x_count, board.count("X"), board.count("O")) == (13, 13, 12)


def test_exit_game_ends_the_program_with_code_0(game):
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None
