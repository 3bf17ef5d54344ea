#!/usr/bin/python3
"""Reads a finished game off a screenshot of the window, for the soak (tests/e2e/screen.py does the
reading of cells and text).

  read_game.py SHOT classic|plus computer|human

Prints one line "BOARD|EXPECTED|SEEN|VERDICT" and exits 0 when VERDICT is ok:
  BOARD     the cells of the mode (9 centre cells or all 25): X, O, . empty, ? neither
  EXPECTED  the result the board calls for: the first Classic line of X or O, a full board
            (a draw in Classic, " 'ROUND OVER '" in Plus), or "unfinished"
  SEEN      the status text as read, with the match scores of the expected text and the best other
  VERDICT   ok: the expected text is read; ok-best-match: dark blue text is there and of the six
            texts the expected one matches it best, but below the usual bar of screen.py (0.6):
            seen with the text over several marks, and when a mark picture painted after the
            announcement covers part of it (an O is painted when the window is next painted, and
            a flood of clicks holds that back until after the announcement); otherwise what is
            wrong (no text at all: no announcement).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import screen  # noqa: E402

CENTRE = (7, 8, 9, 12, 13, 14, 17, 18, 19)
LINES = ((0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6))


def expected_result(board, mode, opponent):
    if mode == "plus":
        return " 'ROUND OVER '" if "." not in board and "?" not in board else "unfinished"
    for mark, text in (("X", "PLAYER ONE WINS!"),
                       ("O", "COMPUTER WINS!" if opponent == "computer" else "PLAYER TWO WINS!")):
        if any(all(board[i] == mark for i in line) for line in LINES):
            return text
    return "GAME'S A DRAW" if "." not in board and "?" not in board else "unfinished"


def main(argv):
    shot, mode, opponent = screen.read_png(argv[1]), argv[2], argv[3]
    cells = CENTRE if mode == "classic" else range(1, 26)
    states = {n: screen.cell_state(shot, n)[0] for n in cells}
    board = "".join({"X": "X", "O": "O", "empty": "."}.get(states[n], "?") for n in cells)
    expected = expected_result(board, mode, opponent)
    text, scores = screen.read_status_over_marks(shot, states)
    if text != expected:
        text, scores = screen.read_status(shot)  # the whole line, for the scores of all texts
    want = scores.get(expected, 0.0)
    other = max((v for k, v in scores.items() if k != expected), default=0.0)
    seen = "%s (%.2f, best other %.2f)" % (text, want, other)
    if "?" in board:
        verdict = "a cell shows neither X, O nor the empty board"
    elif expected == "unfinished":
        verdict = "the game is not over"
    elif text == expected:
        verdict = "ok"
    elif text == "unknown" and want > other:
        verdict = "ok-best-match"
    else:
        verdict = "the status line does not show " + expected
    print("%s|%s|%s|%s" % (board, expected, seen, verdict))
    return 0 if verdict.startswith("ok") else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
