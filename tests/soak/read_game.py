#!/usr/bin/python3
"""Reads a finished game off a screenshot of the window, for the soak (tools/drive/screen.py does the
reading of cells, text and boxes, and knows the rules' lines and texts).

  read_game.py SHOT classic|plus computer|human [BEFORE]

BEFORE is a screenshot from before the game (Classic only): its score boxes are compared with SHOT's.
Prints one line "BOARD|EXPECTED|SEEN|VERDICT" and exits 0 when VERDICT starts with "ok":
  BOARD     the cells of the mode (9 centre cells or all 25): X, O, . empty, ? neither
  EXPECTED  the result the board calls for: the first Classic line of X or O, a full board
            (a draw in Classic, " 'ROUND OVER '" in Plus), or "unfinished"
  SEEN      the status text as read, with the match scores of the expected text and the best
            other; in Classic also the numbers of the four score boxes before and after
  VERDICT   ok: the expected text is read (and in Classic the result's score box shows one more
              than before, the three others the same numbers: player one, player two, computer,
              draws);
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

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "tools", "drive"), os.path.join(HERE, "..", "support")]
import referee  # noqa: E402
import screen  # noqa: E402

# The score box of each Classic result.
RESULT_BOX = {screen.TEXTS[name]: box for name, box in (("PLAYER_ONE_WINS", "ONE"), ("PLAYER_TWO_WINS", "TWO"),
                                                        ("COMPUTER_WINS", "COMPUTER"), ("DRAW", "DRAWS"))}


def expected_result(board, mode, opponent):
    if mode == "plus":
        return screen.TEXTS["ROUND_OVER"] if "." not in board and "?" not in board else "unfinished"
    result = referee.classic_result(board, opponent)
    return screen.TEXTS[result] if result else "unfinished"


def box_numbers(shot):
    """The numbers of the four score boxes, by name; a box that cannot be read gives its text."""
    return {name: screen.read_score(shot, *box) for name, box in zip(screen.SCORE_NAMES, screen.SCORE_BOXES)}


def main(argv):
    shot, mode, opponent = screen.read_png(argv[1]), argv[2], argv[3]
    cells = screen.CENTRE if mode == "classic" else range(1, 26)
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
        # The result's box shows one more than before, the others the same numbers.
        before, after = box_numbers(screen.read_png(argv[4])), box_numbers(shot)
        seen += ", score boxes: " + " ".join("%s %s>%s" % (n, before[n], after[n]) for n in screen.SCORE_NAMES)
        boxes_right = all(before[n].isdigit() and after[n].isdigit() and
                          int(after[n]) == int(before[n]) + (n == RESULT_BOX[expected]) for n in screen.SCORE_NAMES)
    if "?" in board:
        verdict = "a cell shows neither X, O nor the empty board"
    elif expected == "unfinished":
        verdict = "the game is not over"
    elif not boxes_right:
        verdict = "not exactly one point more in the score box of %s" % expected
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
