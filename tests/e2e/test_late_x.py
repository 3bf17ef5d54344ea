"""Against the computer, the X of a click is on the screen before the computer's 200 ms pause, in
Classic and in Plus games: the pointer moves onto a free cell, as a person's does, and clicks; a probe
reads the X display every 10 ms (bench/window_probe.cpp, "reply") and tells whether a picture showed
the X before the rest of the window changed (the computer's O, or a result). None may be late; a click
that the probe could not tell, being held up itself on a busy machine, is counted apart. Every click
is listed in clicks.txt. --late-x-clicks sets the clicks of each mode (30)."""
import os
import random
import re
import subprocess

import pytest
from morvandel_drive import ROOT
from morvandel_drive.game import CENTRE, LAYOUT, TITLE, xdotool

SOURCE = os.path.join(ROOT, "bench", "window_probe.cpp")
CELLS = {"CLASSIC": CENTRE, "PLUS": tuple(range(1, 26))}
LAST_PAUSED = {"CLASSIC": 8, "PLUS": 24}  # marks before the last free cell: no reply, no pause after it


@pytest.fixture(scope="module")
def probe():
    """The probe, compiled natively into the e2e cache (under a name of its own first: two runs side
    by side may build it at once)."""
    cache = os.environ.get("E2E_CACHE") or os.path.join(ROOT, "build", "e2e-cache")
    os.makedirs(cache, exist_ok=True)
    path = os.path.join(cache, "window_probe")
    if not os.path.exists(path) or os.path.getmtime(SOURCE) > os.path.getmtime(path):
        subprocess.run(["c++", "-O2", "-o", f"{path}.{os.getpid()}", SOURCE, "-lX11"], check=True)
        os.replace(f"{path}.{os.getpid()}", path)
    return path


def cell_rect(n):
    w, h = LAYOUT["cell_size"]
    return f"{LAYOUT['cell_columns'][(n - 1) % 5]},{LAYOUT['cell_rows'][(n - 1) // 5]},{w},{h}"


def timed_click(game, probe, cell, others):
    """The pointer moves onto CELL (somewhere in its middle, a little apart from the last click), then
    the probe times the click, watching OTHERS for the reply: its line and its answer as a dict."""
    window = game.window()
    x, y = game.cell_middle(cell)
    xdotool("mousemove", "--sync", window.x + x - 10 + random.randrange(20), window.y + y - 8 + random.randrange(16))
    cells = [cell] + [n for n in others if n != cell]
    out = subprocess.run([probe, "reply", TITLE, "3", *map(cell_rect, cells), "--", "xdotool", "click", "1"],
                         stdout=subprocess.PIPE, text=True).stdout.strip()
    answer = dict(re.findall(r"(\w+)=(\S+)", out))
    return out, answer


def result_shown(mode, seen, start):
    """A result: a status text, or (Classic) a score box changed since the game began (the text may
    hide under the marks), or (Plus) the full grid."""
    return seen.status != "none" or (mode == "CLASSIC" and seen.scores != start.scores) or "." not in seen.cells


def reply_shown(mode, board, start, shot):
    """The screen shows the board of the clicks with the computer's one new O, or a result (the X or
    the O ended the game): the board read then, or None. The next click waits for it, so that the
    probe's pictures before it hold no painting of this reply."""
    seen = shot.board()
    if result_shown(mode, seen, start):
        return seen
    marks = {n: seen.cells[n - 1] for n in CELLS[mode] if seen.cells[n - 1] != "."}
    new = [n for n in marks if n not in board]
    if any(marks.get(n) != mark for n, mark in board.items()) or len(new) != 1 or marks[new[0]] != "O":
        return None
    return seen


@pytest.mark.parametrize("mode", ["CLASSIC", "PLUS"])
def test_every_x_on_the_screen_before_the_reply(game, probe, results_dir, pytestconfig, mode):
    clicks = pytestconfig.getoption("--late-x-clicks")
    game.click_button("END_GAME")  # the options change only between games
    game.click_button("COMPUTER")
    game.click_button(mode)
    lines, n = [], 0
    listing = open(os.path.join(results_dir, "clicks.txt"), "a")  # each click as it is timed
    while n < clicks:
        game.click_button("NEW_GAME")
        cleared = game.wait("new-game", 20, lambda shot: (lambda b: b.cells == "." * 25 and b.status == "none" and b)(shot.board()))
        assert cleared, f"New Game did not clear the board: {game.last_shot.board()}"
        board = {}  # the board as the clicks made it and the screen showed it
        while n < clicks:
            free = [c for c in CELLS[mode] if c not in board]
            cell = random.choice(free)
            paused = len(board) < LAST_PAUSED[mode]
            out, answer = timed_click(game, probe, cell, free)
            if not re.match(r"[0-9]", answer.get("x", "none")):
                # The board kept here missed the end of the game: a result shows instead.
                seen = game.shot("no-x").board()
                assert result_shown(mode, seen, cleared), f"no X in cell {cell} within 3 s: {seen}"
                break
            lines.append(f"{mode if paused else mode + '-unpaused'} cell={cell} {out}")
            listing.write(lines[-1] + "\n")
            listing.flush()
            n += paused
            board[cell] = "X"
            seen = game.wait(f"{mode}-reply-{cell}", 5, lambda shot: reply_shown(mode, board, cleared, shot))
            assert seen, f"after the X in cell {cell} on {board}: the screen shows {game.last_shot.board()}"
            if result_shown(mode, seen, cleared):
                break
            board.update({c: "O" for c in CELLS[mode] if seen.cells[c - 1] == "O"})
    listing.close()
    paused_lines = [line for line in lines if line.startswith(mode + " ")]
    late = [line for line in paused_lines if "late=1" in line]
    unclear = [line for line in paused_lines if "late=unclear" in line]
    assert not late, f"{mode}: clicks whose X showed only with the computer's reply: {late}"
    # On a busy machine the probe may miss the moment; most clicks must be told apart all the same.
    assert len(unclear) < clicks // 5 + 1, f"{mode}: {len(unclear)} clicks the probe was held up too long to tell"


def test_exit_game_ends_the_program_with_code_0(game):
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
