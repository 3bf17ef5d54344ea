"""The page's sounds as a player hears them: Chromium plays into the run's private sound server, whose
sink is recorded, and tools/drive/morvandel_drive/sound.py tells the cues apart by their samples.

Each step is an input, the page's sign that it took it, and the cues expected from it. A step that
expects sound waits until its last cue has sounded whole; a silent step is proved silent by the next
step's sound (the sink plays in order: a cue started earlier would have come before it). The sounds
are then given to the step whose input came last before them."""
import time

from game_page import EMPTY, wait_for

BEEP = "?"  # the draw's and the silent round end's short tone: a sound that is no cue
BY_ENVELOPE = {"2", BEEP}  # told by their loudness, not sample by sample (sound.py)


def row_moves(x_row, o_row):
    """Cells for X filling `x_row` and O filling `o_row` from the left, in turn."""
    return [c for pair in zip(x_row, o_row) for c in pair]


def run_steps(page, recorder, steps):
    """steps: (label, input, sign, cues). Returns [(label, cues heard)] and the expected list."""
    page.wake_audio()
    begun = []
    for label, action, sign, cues in steps:
        if begun and set(cues) & BY_ENVELOPE:
            # sound.py takes sound that comes within a second of a cue's end for the rest of that cue
            # (the server's dropouts); a cue told by its loudness alone must come after a longer silence.
            recorder.wait_quiet(begun[0], ms=1100)
        begun.append(time.time())
        action()
        wait_for(sign, f"{label}: the page's sign that it took the input")
        if cues:
            recorder.wait_quiet(begun[-1], int(cues[-1]) if cues[-1] != BEEP else None,
                                what=f"{label}: the cues {list(cues)}")
    sounds = recorder.heard(begun[0] - 0.05)
    heard = [[] for _ in steps]
    for onset, cue, whole in sounds:
        # A sound of the server may be mixed a few ms ahead of its input's time.
        k = max([i for i, t in enumerate(begun) if t <= onset + 0.03] or [0])
        heard[k].append((cue, whole))
    return [(label, [c for c, _ in h], [w for _, w in h]) for (label, *_), h in zip(steps, heard)]


def check(results, steps):
    for (label, cues, wholes), (_, _, _, expected) in zip(results, steps):
        expected = list(expected)
        # A mark's cue is cut short by the scoring cue that follows at once: it may not sound at all,
        # or too briefly to be told.
        if len(expected) == 2 and expected[0] == "3" and cues[:1] != ["3"]:
            expected = (cues[:1] if cues[:1] == [BEEP] else []) + expected[1:]
        assert cues == expected, f"{label}: expected the cues {expected}, heard {cues} ({results})"
        assert not cues or cues[-1] == BEEP or wholes[-1] == 1, f"{label}: cue {cues[-1]} was cut short"


def test_every_cue_at_its_event(page, recorder):
    board = [EMPTY]

    def mark(cell):
        def place():
            page.click_cell(cell)
        n = sum(c != "." for c in board[0])
        board[0] = board[0][:cell - 1] + "XO"[n % 2] + board[0][cell:]
        expected = board[0]
        return place, lambda: page.board() == expected

    scoring = {3: "4", 23: "5", 4: "6", 24: "7", 5: "8", 25: "9"}  # X and O lines of three, four, five
    steps = [
        ("Human", lambda: page.press("HUMAN"), lambda: True, ("1",)),
        ("Plus (25)", lambda: page.press("PLUS"), lambda: True, ("1",)),
        ("right click", page.right_click, lambda: page.status() == " ", ("1",)),
        ("Computer during the game", lambda: page.press("COMPUTER"), lambda: True, ()),
    ]
    for cell in row_moves((1, 2, 3, 4, 5), (21, 22, 23, 24, 25)):
        place, sign = mark(cell)
        steps.append((f"mark on {cell}", place, sign, ("3", scoring[cell]) if cell in scoring else ("3",)))
    steps.append(("End Game", lambda: page.press("END_GAME"), lambda: True, ("1",)))
    check(run_steps(page, recorder, steps), steps)


def test_sound_switch(page, recorder):
    """Off: the speaker goes, the buttons' cue stays, marks are silent, the draw still beeps; on again:
    the speaker and the marks' cue come back."""
    draw = (13, 7, 9, 17, 12, 14, 18, 8, 19)  # nine marks of two people, no line
    steps = [("sound off", lambda: page.press("SOUND"), lambda: not page.shown('[data-control="speaker"]'), ("1",)),
             ("Human", lambda: page.press("HUMAN"), lambda: True, ("1",)),
             ("New Game", lambda: page.press("NEW_GAME"), lambda: page.status() == " ", ("1",))]
    for k, cell in enumerate(draw):
        last = k == len(draw) - 1
        steps.append((f"silent mark on {cell}", lambda cell=cell: page.click_cell(cell),
                      lambda cell=cell: page.board()[cell - 1] != ".", (BEEP,) if last else ()))
    steps += [("sound on", lambda: page.press("SOUND"), lambda: page.shown('[data-control="speaker"]'), ("1",)),
              ("New Game", lambda: page.press("NEW_GAME"), lambda: page.board() == EMPTY, ("1",)),
              ("mark", lambda: page.click_cell(13), lambda: page.board()[12] == "X", ("3",))]
    check(run_steps(page, recorder, steps), steps)


def test_minimise_sounds_its_cue_with_the_sound_off(page, recorder):
    steps = [("sound off", lambda: page.press("SOUND"), lambda: not page.shown('[data-control="speaker"]'), ("1",)),
             ("minimise", lambda: page.press("MINIMISE"), lambda: page.shown("#folded"), ("2",))]
    check(run_steps(page, recorder, steps), steps)
