"""Against the computer, the X of a click is on the screen during the computer's 200 ms pause, before
its O comes, in Classic and in Plus games, with the sound on and off: the pointer moves onto a free
cell, as a person's does, and clicks; a probe reads the X display every 10 ms (bench/window_probe.cpp,
"reply") and says when the X and when the rest of the window (the computer's O, or a result) first
showed. The X must stand alone on the screen for at least half the pause: an X that comes with the O,
or just before it at the end of the pause, is late. A click that the probe could not tell, being held
up itself on a busy machine, is counted apart. Every click is listed in clicks.txt. --late-x-clicks
sets the clicks of each case (30)."""
import os
import random
import re
import subprocess

import pytest
from morvandel_drive import ROOT
from morvandel_drive.game import CENTRE, TITLE, Shot, cell_rect

SOURCE = os.path.join(ROOT, "bench", "window_probe.cpp")
CELLS = {"CLASSIC": CENTRE, "PLUS": tuple(range(1, 26))}
LAST_PAUSED = {"CLASSIC": 8, "PLUS": 24}  # marks before the last free cell: no reply, no pause after it
HALF_PAUSE = 0.1  # seconds: the least the X must be seen alone, allowing for a busy machine's delays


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


def timed_click(game, probe, cell, others):
    """The pointer moves onto CELL (somewhere in its middle, a little apart from the last click), then
    the probe times the click, watching OTHERS for the reply: its line and its answer as a dict."""
    x, y = game.cell_middle(cell)
    game.move(x - 10 + random.randrange(20), y - 8 + random.randrange(16))
    cells = [cell] + [n for n in others if n != cell]
    rects = [",".join(map(str, cell_rect(n))) for n in cells]
    out = subprocess.run([probe, "reply", TITLE, "3", *rects, "--", "xdotool", "click", "1"],
                         stdout=subprocess.PIPE, text=True).stdout.strip()
    answer = dict(re.findall(r"(\w+)=(\S+)", out))
    return out, answer


def judged(answer):
    """The probe's readings of a click judged: "late" when the X stood alone before the rest changed
    for less than HALF_PAUSE even if it came right after the reading before the one that first showed
    it, "unclear" when only that allowance (the probe held up) brings it to HALF_PAUSE, else "in time"
    (also when no reply came within the probe's time: the X stood alone for all of it)."""
    if answer["o"] == "none":
        return "in time"
    seen_alone = float(answer["o"]) - float(answer["x"])
    if seen_alone + float(answer["xgap"]) < HALF_PAUSE:
        return "late"
    return "unclear" if seen_alone < HALF_PAUSE else "in time"


def set_sound(game, sound):
    """The sound button pressed until the speaker beside it shows the sound as SOUND ("on" or "off")."""
    wanted = sound == "on"
    if game.shot("sound").speaker() is not wanted:
        game.click_button("SOUND")
    assert game.wait(f"sound-{sound}", 5, lambda shot: shot.speaker() is wanted), f"the sound not {sound}"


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


# Wine hands the window's drawing to the X server whenever a thread of the game waits for messages;
# the sound's threads do so now and then, so with the sound on an X held back may still come early.
@pytest.mark.parametrize("mode", ["CLASSIC", "PLUS"])
@pytest.mark.parametrize("sound", ["on", "off"], ids=["sound-on", "sound-off"])
def test_every_x_on_the_screen_before_the_reply(game, probe, results_dir, pytestconfig, mode, sound):
    clicks = pytestconfig.getoption("--late-x-clicks")
    case = f"{mode}-sound-{sound}"
    game.click_button("END_GAME")  # the options change only between games
    set_sound(game, sound)
    game.click_button("COMPUTER")
    game.click_button(mode)
    lines, n = [], 0
    listing = open(os.path.join(results_dir, "clicks.txt"), "a")  # each click as it is timed
    while n < clicks:
        game.click_button("NEW_GAME")
        cleared = game.wait("new-game", 20, Shot.cleared_board)
        assert cleared, f"New Game did not clear the board: {game.last_shot.board()}"
        board = {}  # the board as the clicks made it and the screen showed it
        while n < clicks:
            free = [c for c in CELLS[mode] if c not in board]
            cell = random.choice(free)
            paused = len(board) < LAST_PAUSED[mode]
            # The game repaints after its answer (the status line over the centre cells): a click
            # only once the window is still, so that the probe sees this click's changes alone.
            assert game.still(5), "the window does not come to rest"
            out, answer = timed_click(game, probe, cell, free)
            if not re.match(r"[0-9]", answer.get("x", "none")):
                # The board kept here missed the end of the game: a result shows instead.
                seen = game.shot("no-x").board()
                assert result_shown(mode, seen, cleared), f"no X in cell {cell} within 3 s: {seen}"
                break
            lines.append(f"{case if paused else case + '-unpaused'} cell={cell} {out} {judged(answer) if paused else ''}")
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
    paused_lines = [line for line in lines if line.startswith(case + " ")]
    late = [line for line in paused_lines if line.endswith(" late")]
    unclear = [line for line in paused_lines if line.endswith(" unclear")]
    assert not late, f"{case}: clicks whose X showed less than {HALF_PAUSE * 1000:.0f} ms before the reply: {late}"
    # On a busy machine the probe may miss the moment; most clicks must be told apart all the same.
    assert len(unclear) < clicks // 5 + 1, f"{case}: {len(unclear)} clicks the probe was held up too long to tell"


def test_exit_game_ends_the_program_with_code_0(game):
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
