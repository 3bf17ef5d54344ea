"""Reads a finished game off a screenshot of the window, for the soak: the board of the mode, the result
the rules call for, the status text as read and a verdict.

  ok             the expected text is read (and in Classic the result's score box shows one more than
                 before, the three others the same numbers);
  ok-by-score    (Classic) the score boxes as for ok, but the status line could not be read (no text
                 seen, or matched below screen.py's bar): the marks in cells 7 to 9 cover part of it. An
                 O placed by the last click is painted after the announcement, over its cell's part of
                 the text; a flood of clicks holds back the painting of earlier O's in the same way;
  ok-best-match  (Plus) text is there and of the known texts the expected one matches it best, below
                 the usual bar;
  otherwise what is wrong."""
import collections

import referee
from morvandel_drive import screen

RESULT_BOX = {screen.TEXTS[name]: box for name, box in (("PLAYER_ONE_WINS", "ONE"), ("PLAYER_TWO_WINS", "TWO"),
                                                        ("COMPUTER_WINS", "COMPUTER"), ("DRAW", "DRAWS"))}
Reading = collections.namedtuple("Reading", "board expected seen verdict")


def expected_result(board, mode, opponent):
    if mode == "plus":
        return screen.TEXTS["ROUND_OVER"] if "." not in board and "?" not in board else "unfinished"
    result = referee.classic_result(board, opponent)
    return screen.TEXTS[result] if result else "unfinished"


def box_numbers(image):
    """The numbers of the four score boxes, by name; a box that cannot be read gives its text."""
    return {name: screen.read_score(image, *box) for name, box in zip(screen.SCORE_NAMES, screen.SCORE_BOXES)}


def read(image, mode, opponent, before=None):
    """MODE classic|plus, OPPONENT computer|human; BEFORE a screenshot from before the game (Classic)."""
    cells = screen.CENTRE if mode == "classic" else range(1, 26)
    states = {n: screen.cell_state(image, n)[0] for n in cells}
    board = "".join({"X": "X", "O": "O", "empty": "."}.get(states[n], "?") for n in cells)
    expected = expected_result(board, mode, opponent)
    text, scores = screen.read_status_over_marks(image, states)
    if text != expected:
        text, scores = screen.read_status(image)  # the whole line, for the scores of all texts
    want = scores.get(expected, 0.0)
    other = max((v for k, v in scores.items() if k != expected), default=0.0)
    seen = "%s (%.2f, best other %.2f)" % (text, want, other)
    boxes_right = True
    if mode == "classic" and before is not None and expected in RESULT_BOX:
        was, now = box_numbers(before), box_numbers(image)
        seen += ", score boxes: " + " ".join("%s %s>%s" % (n, was[n], now[n]) for n in screen.SCORE_NAMES)
        boxes_right = all(was[n].isdigit() and now[n].isdigit() and int(now[n]) == int(was[n]) + (n == RESULT_BOX[expected])
                          for n in screen.SCORE_NAMES)
    if "?" in board:
        verdict = "a cell shows neither X, O nor the empty board"
    elif expected == "unfinished":
        verdict = "the game is not over"
    elif not boxes_right:
        verdict = "not exactly one point more in the score box of %s" % expected
    elif text == expected:
        verdict = "ok"
    elif mode == "classic" and text in ("none", "unknown") and before is not None:
        verdict = "ok-by-score"
    elif mode == "plus" and text == "unknown" and want > other:
        verdict = "ok-best-match"
    else:
        verdict = "the status line does not show " + expected
    return Reading(board, expected, seen, verdict)
