"""The rules' judgement that the tests of the running game need, worked out from the marks on a
board: which result a Classic board announces, and the points a Plus click scores. Boards are
strings of "X", "O" and "." (any other character counts as no mark): a Classic board holds the nine
centre cells in the order 7 8 9 12 13 14 17 18 19, a Plus board all 25 cells.

For the scripts of the soak, once per game:
  referee.py plus-scores TWO|COMPUTER "ONE TWO COMPUTER DRAWS" BOARD...
      the four score boxes after a Plus game that began on the empty board with those numbers, each
      BOARD the board after one click, in order, O's points going to player two or the computer
"""
import sys

CENTRE = (7, 8, 9, 12, 13, 14, 17, 18, 19)

# The eight lines of the Classic board, in the order the game looks at them.
CLASSIC_LINES = ((7, 8, 9), (12, 13, 14), (17, 18, 19), (7, 12, 17), (8, 13, 18), (9, 14, 19), (7, 13, 19),
                 (9, 13, 17))


def classic_result(board, opponent):
    """The status text's name that a Classic board calls for: player one's line first, then O's (the
    computer's or player two's, by OPPONENT, "computer" or "human"); nine marks and no line: DRAW;
    otherwise None."""
    def owns(mark, line):
        return all(board[CENTRE.index(cell)] == mark for cell in line)

    if any(owns("X", line) for line in CLASSIC_LINES):
        return "PLAYER_ONE_WINS"
    if any(owns("O", line) for line in CLASSIC_LINES):
        return "COMPUTER_WINS" if opponent == "computer" else "PLAYER_TWO_WINS"
    return "DRAW" if all(c in "XO" for c in board) else None


def _plus_lines():
    """Every run of three, four or five adjacent cells of the 5x5 grid in a row, a column or a
    diagonal: (direction, cells), 88 in all."""
    ways = (("row", 0, 1), ("column", 1, 0), ("diagonal", 1, 1), ("diagonal", 1, -1))
    lines = []
    for length in (3, 4, 5):
        for row in range(5):
            for column in range(5):
                for direction, dr, dc in ways:
                    end_row, end_column = row + dr * (length - 1), column + dc * (length - 1)
                    if end_row < 5 and 0 <= end_column < 5:
                        lines.append((direction, tuple((row + dr * k) * 5 + column + dc * k + 1 for k in range(length))))
    return tuple(lines)


PLUS_LINES = _plus_lines()
assert len(PLUS_LINES) == 88

# Which of one click's new lines is the click's one scoring event: the last in this order that it
# made. Lines of three by direction (X's before O's in each), then O's and X's of four, then of five.
EVENT_ORDER = (("X", 3, "row"), ("O", 3, "row"), ("X", 3, "column"), ("O", 3, "column"), ("X", 3, "diagonal"),
               ("O", 3, "diagonal"), ("O", 4, None), ("X", 4, None), ("O", 5, None), ("X", 5, None))
POINTS = {3: 1, 4: 3, 5: 5}
BOXES = ("ONE", "TWO", "COMPUTER", "DRAWS")


def _rank(mark, length, direction):
    for rank, (m, n, d) in enumerate(EVENT_ORDER):
        if (m, n) == (mark, length) and d in (None, direction):
            return rank
    raise ValueError((mark, length, direction))


class PlusScore:
    """The score boxes of a Plus game, advanced click by click. Every line counts once per game, for
    the player whose marks fill it; a click scores one event, 1, 3 or 5 points for a line of three,
    four or five, to player one for X, to player two or the computer (OPPONENT_BOX) for O."""

    def __init__(self, board, scores):
        """A game on BOARD with SCORES (four numbers) shown: every line complete on BOARD was credited
        when it was made."""
        self.credited = set()
        self.scores = [int(s) for s in scores]
        self._new_lines(board)

    def _new_lines(self, board):
        found = []
        for index, (direction, cells) in enumerate(PLUS_LINES):
            marks = {board[cell - 1] for cell in cells}
            if index not in self.credited and len(marks) == 1 and marks <= {"X", "O"}:
                self.credited.add(index)
                found.append((marks.pop(), len(cells), direction))
        return found

    def click(self, board, opponent_box):
        """The lines BOARD completes that are not yet credited are credited; returns the click's event
        as (mark, length, points), or None, and adds its points."""
        found = self._new_lines(board)
        if not found:
            return None
        mark, length, direction = max(found, key=lambda event: _rank(*event))
        box = "ONE" if mark == "X" else opponent_box
        self.scores[BOXES.index(box)] += POINTS[length]
        return mark, length, POINTS[length]

    def texts(self):
        return tuple(str(s) for s in self.scores)


def main(argv):
    if len(argv) >= 3 and argv[0] == "plus-scores" and argv[1] in ("TWO", "COMPUTER"):
        score = PlusScore("." * 25, argv[2].split())
        for board in argv[3:]:
            score.click(board, argv[1])
        print(" ".join(score.texts()))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
