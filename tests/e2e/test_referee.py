"""The referee against the rules' own examples: the Classic results, and the points of a Plus click
(the longest new line decides; between lines of three the direction, X before O in each; X's line
before O's of the same length)."""
import subprocess
import sys

import pytest
import referee

pytestmark = pytest.mark.only_64  # no game runs: checked once


def board(x=(), o=(), size=25):
    cells = referee.CENTRE if size == 9 else range(1, 26)
    return "".join("X" if n in x else "O" if n in o else "." for n in cells)


@pytest.mark.parametrize("x, o, opponent, result", [
    ((7, 8, 9), (12, 13), "human", "PLAYER_ONE_WINS"),
    ((7, 8, 12), (9, 13, 17), "computer", "COMPUTER_WINS"),
    ((7, 8, 12), (9, 13, 17), "human", "PLAYER_TWO_WINS"),
    ((7, 9, 12, 18, 14), (8, 13, 17, 19), "human", "DRAW"),  # nine marks, no line
    ((7, 8, 9, 13, 17), (12, 14, 18, 19), "human", "PLAYER_ONE_WINS"),  # the ninth completes a line
    ((7, 9, 12, 18), (8, 13, 17, 19), "human", None),  # eight marks, no line
    ((7, 8, 9), (12, 13, 14), "computer", "PLAYER_ONE_WINS"),  # X's lines are looked at first
])
def test_classic_result(x, o, opponent, result):
    assert referee.classic_result(board(x, o, 9), opponent) == result


# Each case: the marks before the click, the marks after it, whose O, the click's event, the boxes after.
@pytest.mark.parametrize("before, after, opponent_box, event, scores", [
    (((1, 2), ()), ((1, 2, 3), ()), "TWO", ("X", 3, 1), (1, 0, 0, 0)),
    (((1, 2, 3), ()), ((1, 2, 3, 4), ()), "TWO", ("X", 4, 3), (3, 0, 0, 0)),
    (((1, 2, 3, 4), ()), ((1, 2, 3, 4, 5), ()), "TWO", ("X", 5, 5), (5, 0, 0, 0)),
    (((1, 2, 4, 5), ()), ((1, 2, 3, 4, 5), ()), "TWO", ("X", 5, 5), (5, 0, 0, 0)),  # completed in the middle
    (((1, 6), (17, 18)), ((1, 6, 11), (17, 18, 19)), "COMPUTER", ("X", 3, 1), (1, 0, 0, 0)),  # X column, O row
    (((1, 2), (16, 21)), ((1, 2, 3), (11, 16, 21)), "COMPUTER", ("O", 3, 1), (0, 0, 1, 0)),  # X row, O column
    (((1, 2, 3), (21, 22)), ((1, 2, 3, 4), (21, 22, 23)), "COMPUTER", ("X", 4, 3), (3, 0, 0, 0)),
    (((1, 2, 3, 4), (21, 22, 23, 24)), ((1, 2, 3, 4, 5), (21, 22, 23, 24, 25)), "COMPUTER", ("X", 5, 5), (5, 0, 0, 0)),
    (((1, 2), (5, 10)), ((1, 2), (5, 10, 15)), "TWO", ("O", 3, 1), (0, 1, 0, 0)),  # the last column line
    (((1, 2, 3), ()), ((1, 2, 3), ()), "TWO", None, (0, 0, 0, 0)),  # nothing new: every line credited
])
def test_plus_click(before, after, opponent_box, event, scores):
    score = referee.PlusScore(board(*before), (0, 0, 0, 0))
    assert score.click(board(*after), opponent_box) == event
    assert tuple(score.scores) == scores


def test_a_row_filled_from_the_left_scores_1_4_9_and_the_soak_command_agrees():
    score = referee.PlusScore(board(), (0, 0, 0, 0))
    totals = []
    for n in range(1, 6):
        score.click(board(range(1, n + 1)), "TWO")
        totals.append(score.scores[0])
    assert totals[2:] == [1, 4, 9]
    boards = [board(range(1, n + 1)) for n in range(1, 6)]
    printed = subprocess.run([sys.executable, referee.__file__, "plus-scores", "TWO", "2 0 0 0", *boards],
                             stdout=subprocess.PIPE, text=True, check=True).stdout
    assert printed.split() == ["11", "0", "0", "0"]
