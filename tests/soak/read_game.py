#!/usr/bin/python3
"""Reads a finished game off a screenshot of the window, for the soak (tests/e2e/screen.py does the
reading of cells, text and boxes).

  read_game.py SHOT classic|plus computer|human [BEFORE]

BEFORE is a screenshot from before the game (Classic only): its score boxes are compared with SHOT's.
Prints one line "BOARD|EXPECTED|SEEN|VERDICT" and exits 0 when VERDICT starts with "ok":
  BOARD     the cells of the mode (9 centre cells or all 25): X, O, . empty, ? neither
  EXPECTED  the result the board calls for: the first Classic line of X or O, a full board
            (a draw in Classic, " 'ROUND OVER '" in Plus), or "unfinished"
  SEEN      the status text as read, with the match scores of the expected text and the best
            other; in Classic also how many pixels of each score box changed since BEFORE
  VERDICT   ok: the expected text is read (and in Classic the result's score box changed, at
              least 4 pixels, and not one pixel of the three others: player one, player two,
              computer or draws);
            ok-by-score (Classic): the score boxes as for ok, but the status line could not be
              read (no text seen, or matched below the usual bar of screen.py, 0.6): the mark
              pictures in cells 7 to 9 cover part or all of it. An O placed by the last click is
              painted only after the click has been handled, after the announcement, over the
              part of the text in its cell; a flood of clicks holds back the painting of earlier
              O's in the same way;
            ok-best-match (Plus): text is there and of the six texts the expected one matches it
              best, below the usual bar of screen.py (0.6);
            otherwise what is wrong.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import screen  # noqa: E402

CENTRE = (7, 8, 9, 12, 13, 14, 17, 18, 19)
LINES = ((0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6))
# Score boxes (x, y, w, h) as in tests/e2e/lib.sh, and the box of each Classic result.
BOXES = {"ONE": (125, 39, 40, 14), "TWO": (263, 39, 40, 14), "COMPUTER": (411, 39, 40, 14),
         "DRAWS": (537, 39, 40, 14)}
RESULT_BOX = {"PLAYER ONE WINS!": "ONE", "PLAYER TWO WINS!": "TWO", "COMPUTER WINS!": "COMPUTER",
              "GAME'S A DRAW": "DRAWS"}


def expected_result(board, mode, opponent):
    if mode == "plus":
        return " 'ROUND OVER '" if "." not in board and "?" not in board else "unfinished"
    for mark, text in (("X", "PLAYER ONE WINS!"),
                       ("O", "COMPUTER WINS!" if opponent == "computer" else "PLAYER TWO WINS!")):
        if any(all(board[i] == mark for i in line) for line in LINES):
            return text
    return "GAME'S A DRAW" if "." not in board and "?" not in board else "unfinished"


def differing_pixels(a, b):
    """Pixels of two equally sized images whose colours differ by more than 60 (sum over R, G, B)."""
    return sum(1 for i in range(0, len(a.rgb), 3)
               if abs(a.rgb[i] - b.rgb[i]) + abs(a.rgb[i + 1] - b.rgb[i + 1]) + abs(a.rgb[i + 2] - b.rgb[i + 2]) > 60)


def box_changes(before, after):
    """Per score box, the number of its pixels that differ between the two screenshots."""
    return {name: differing_pixels(before.crop(x, y, w, h), after.crop(x, y, w, h))
            for name, (x, y, w, h) in BOXES.items()}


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
    boxes_right = True
    if mode == "classic" and len(argv) > 4 and expected in RESULT_BOX:
        # The result's box gets a new number (9 after 8 differs in some 20 pixels); the other
        # boxes are rewritten with the same text or not at all: not one pixel may differ.
        changes = box_changes(screen.read_png(argv[4]), shot)
        seen += ", score box pixels changed: " + " ".join("%s %d" % kv for kv in changes.items())
        boxes_right = all((d >= 4) if name == RESULT_BOX[expected] else (d == 0) for name, d in changes.items())
    if "?" in board:
        verdict = "a cell shows neither X, O nor the empty board"
    elif expected == "unfinished":
        verdict = "the game is not over"
    elif not boxes_right:
        verdict = "not exactly the score box of %s changed" % expected
    elif text == expected:
        verdict = "ok"
    elif mode == "classic" and text in ("none", "unknown") and len(argv) > 4:
        verdict = "ok-by-score"
    elif mode == "plus" and text == "unknown" and want > other:
        verdict = "ok-best-match"
    else:
        verdict = "the status line does not show " + expected
    print("%s|%s|%s|%s" % (board, expected, seen, verdict))
    return 0 if verdict.startswith("ok") else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
