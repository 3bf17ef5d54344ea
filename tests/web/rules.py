"""What a board calls for, worked out from the game's rules (not from its code): the Classic result,
and the one scoring event of a Plus click.

Cells are numbered 1 to 25 row by row; a board is a string of 25 characters, X, O or '.'.
"""

CENTRE = (7, 8, 9, 12, 13, 14, 17, 18, 19)

# Classic: the eight lines of the centre board, player one's tested before O's.
CLASSIC_LINES = ((7, 8, 9), (12, 13, 14), (17, 18, 19), (7, 12, 17), (8, 13, 18), (9, 14, 19),
                 (7, 13, 19), (9, 13, 17))

# Each direction as a step in (row, column); a diagonal down to the left steps (1, -1).
DIRECTIONS = {"row": (0, 1), "column": (1, 0), "diagonal": (1, 1), "antidiagonal": (1, -1)}


def runs(length):
    """Every run of `length` adjacent cells on the 5x5 grid, with its direction's name."""
    for name, (dr, dc) in DIRECTIONS.items():
        for r in range(5):
            for c in range(5):
                cells = [(r + k * dr, c + k * dc) for k in range(length)]
                if all(0 <= rr < 5 and 0 <= cc < 5 for rr, cc in cells):
                    yield name, tuple(5 * rr + cc + 1 for rr, cc in cells)


PLUS_LINES = tuple((name, cells) for length in (3, 4, 5) for name, cells in runs(length))
assert len(PLUS_LINES) == 88

POINTS = {3: 1, 4: 3, 5: 5}


def plus_rank(mark, length, direction):
    """Which of two new lines of one click is scored: the longer one; between lines of four or of
    five, player one's; between lines of three, rows before columns before diagonals, and within
    one direction O after X. A higher rank wins."""
    if length == 3:
        kind = 0 if direction == "row" else 1 if direction == "column" else 2
        return (3, 2 * kind + (mark == "O"))
    return (length, mark == "X")


def plus_event(before, after):
    """The event a Plus click scores: (mark, points) of the best line complete on `after` and not
    yet complete on `before`, or None. Lines complete before were credited by an earlier click."""
    best = None
    for direction, cells in PLUS_LINES:
        for mark in "XO":
            if all(after[n - 1] == mark for n in cells) and not all(before[n - 1] == mark for n in cells):
                rank = plus_rank(mark, len(cells), direction)
                if best is None or rank > best[0]:
                    best = (rank, mark, POINTS[len(cells)])
    return best and best[1:]


def classic_result(board):
    """The winner of a Classic board, "X" or "O", "draw" for nine marks without a line, else None."""
    for mark in "XO":
        if any(all(board[n - 1] == mark for n in line) for line in CLASSIC_LINES):
            return mark
    return "draw" if all(board[n - 1] != "." for n in CENTRE) else None


def put(board, cell, mark):
    return board[:cell - 1] + mark + board[cell:]


EMPTY = "." * 25
