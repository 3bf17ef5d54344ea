"""One scripted session played alike in both front ends, the Windows program under Wine and the page:
a Classic game and then a Plus game against the computer, the clock fixed, so that both computer
players draw the same numbers. Each front end supplies the few inputs and readings in `play`."""

# The clock both front ends read: 2026-01-01 00:00:00 UTC.
FIXED_CLOCK = 1767225600

CENTRE_FIRST = (13, 7, 9, 17, 19, 8, 12, 14, 18)
PLUS_ORDER = CENTRE_FIRST + tuple(n for n in range(1, 26) if n not in CENTRE_FIRST)

# (what, argument): "right" a right click on the board, "press" a picture button, "play" clicks on
# the first free cell of the order until the game ends, "shot" a screenshot for the comparison.
STEPS = (
    ("right", None),
    ("play", CENTRE_FIRST),
    ("shot", "classic-end"),
    ("press", "PLUS"),
    ("press", "NEW_GAME"),
    ("play", PLUS_ORDER),
    ("shot", "plus-end"),
)


def play(front):
    """Plays STEPS on `front` and returns its readings: after every step or click,
    (what was done, board, status, scores), as front.read() gives them, and the screenshots by name.

    `front` has click_cell(n), right_click(), press(name), settle() (every input so far handled),
    read() -> (board of 25 X/O/., status text or "none", the four scores as text), shot(name)."""
    readings, shots = [], {}
    for what, argument in STEPS:
        if what == "right":
            front.right_click()
        elif what == "press":
            front.press(argument)
        elif what == "shot":
            shots[argument] = front.shot(argument)
            continue
        if what != "play":
            front.settle()
            readings.append((f"{what} {argument or ''}".strip(),) + front.read())
            continue
        while True:
            board, status, _ = front.read()
            if status != "none" or "." not in board:
                break
            cell = next(n for n in argument if board[n - 1] == ".")
            front.click_cell(cell)
            front.wait_answer(board, cell)
            front.settle()
            readings.append((f"click {cell}",) + front.read())
    return readings, shots


def answered(before, cell, board, status):
    """Whether the click on `cell` has been answered on `board`: its X is there, and either one new
    O came or the game has ended."""
    new = [n for n in range(1, 26) if board[n - 1] != before[n - 1]]
    return board[cell - 1] == "X" and (len(new) == 2 or (len(new) == 1 and status != "none"))
