"""The game heard through the run's sound server: everything Wine plays goes into its null sink,
whose monitor is recorded; sound.py tells the cues apart by their waves in resources/sounds.
Each step is an input, the screen's sign that the game took it, and (unless silence is expected) the
end of its sound; then the sounds between one input and the next must be exactly the expected cues,
the last one whole, the first within a second of the input. steps.txt, heard.txt and
click-to-sound.txt beside the screenshots list every step, every sound, and each input's delay."""
import collections
import os
import time

import pytest
from morvandel_drive.game import Listener

EARLY = 0.03  # the recording's clock may read a few ms early: a sound this much before an input is its
LONG_CUE_MS = 927  # O's line of five
Step = collections.namedtuple("Step", "time expected label")
steps = []  # every step of the module, in order


@pytest.fixture(scope="module")
def listener(session_services, results_dir):
    os.makedirs(results_dir, exist_ok=True)
    recording = Listener(os.path.join(results_dir, "sound"))
    assert recording.start(), "the recorder took no sound from the server within 5 s"
    yield recording
    recording.stop()


@pytest.fixture(scope="module")
def heard_game(listener, game):
    return game


# The screen's signs that the game took an input.
def mark_shown(label, cell, mark):
    return lambda game: game.wait(label, 5, lambda shot: shot.cell(cell) == mark)


def no_status(game):
    return game.wait("started", 5, lambda shot: shot.status()[0] == "none")


def speaker(shown):
    return lambda game: game.wait("speaker-" + ("shown" if shown else "hidden"), 5, lambda shot: shot.speaker() is shown)


def taken(game):
    return True


def press(name):
    return lambda game: game.click_button(name)


def mark(cell, button=1):
    return lambda game: game.click_cell(cell, button)


def step(game, listener, label, expected, give, sign):
    """Notes the time, gives the input, waits for its sign and (unless EXPECTED is "-", silence) for
    its sound to end. EXPECTED: the cues in order, joined by "_"; "3?" a mark's cue that a scoring
    cue may cut at once."""
    begun = time.time()
    give(game)
    assert sign(game), f"{label}: the game did not answer"
    if expected != "-":
        assert listener.ended(begun, 5, int(expected.split("_")[-1]), game.scale), f"{label}: no sound that ended within 5 s"
    steps.append(Step(begun, expected, label))


def check_steps(listener, results_dir, first, scale, cut_short=None):
    """Each step from FIRST on heard what it expected, between its input and the next step's."""
    heard = listener.heard(steps[0].time)
    with open(os.path.join(results_dir, "heard.txt"), "w") as f:
        f.write("".join(f"{o:.3f} {c} {ms} {w} {d}\n" for o, c, ms, w, d in heard))
    with open(os.path.join(results_dir, "steps.txt"), "w") as f:
        f.write("".join(f"{s.time:.3f} {s.expected} {s.label}\n" for s in steps))
    problems = []
    for i in range(first, len(steps)):
        begun, expected, label = steps[i]
        until = steps[i + 1].time if i + 1 < len(steps) else float("inf")
        sounds = [s for s in heard if begun - EARLY <= s[0] < until - EARLY]
        if expected == "-":
            if sounds:
                problems.append(f"{label}: expected silence, heard {[s[1] for s in sounds]}")
            continue
        cues = expected.split("_")
        last = cues[-1]
        # Leaving out sounds that follow no wave (the few ms a cue may play before the next stops it)
        # and, before any other, the mark's cue that a scoring cue may cut short ("3?").
        named = [s for s in sounds if s[1] != "?"]
        delay = named[0][0] - begun if named else None
        while cues[0] == "3?" and named and named[0][1] == "3" and last != "3":
            named = named[1:]
        whole = [s[3] for s in named if s[1] == last][-1:]
        limit = (3 if i == 0 else 1) * scale  # the first cue of the process loads Wine's sound stack
        if [s[1] for s in named] != [last]:
            problems.append(f"{label}: expected cue {expected}, heard {[s[1] for s in sounds] or 'nothing'}")
        elif whole != [1] and label != cut_short:
            problems.append(f"{label}: cue {last} was not heard to its end")
        elif not -EARLY <= delay < limit:
            problems.append(f"{label}: its first sound came {delay:.3f}s after the input (limit {limit}s)")
        else:
            with open(os.path.join(results_dir, "click-to-sound.txt"), "a") as f:
                f.write(f"{label} {last} {delay:.3f}\n")
    assert not problems, problems


# A Plus game of two people, X on the top row and O on the bottom row, up to O's line of five.
EVERY_EVENT = [
    ("human", "1", press("HUMAN"), taken),
    ("plus", "1", press("PLUS"), taken),
    ("right-click-start", "1", mark(18, 3), no_status),
    ("x1", "3", mark(1), mark_shown("x1", 1, "X")),
    ("o21", "3", mark(21), mark_shown("o21", 21, "O")),
    ("x2", "3", mark(2), mark_shown("x2", 2, "X")),
    ("o22", "3", mark(22), mark_shown("o22", 22, "O")),
    ("x3-line-of-three", "3?_4", mark(3), mark_shown("x3", 3, "X")),
    ("o23-line-of-three", "3?_5", mark(23), mark_shown("o23", 23, "O")),
    ("x4-line-of-four", "3?_6", mark(4), mark_shown("x4", 4, "X")),
    ("o24-line-of-four", "3?_7", mark(24), mark_shown("o24", 24, "O")),
    ("x5-line-of-five", "3?_8", mark(5), mark_shown("x5", 5, "X")),
]


def test_window_is_shown_and_painted(heard_game):
    assert heard_game.start_times


def test_every_cue_at_its_event_whole_and_a_long_cue_holds_nothing_up(heard_game, listener, results_dir):
    game = heard_game
    for label, expected, give, sign in EVERY_EVENT:
        step(game, listener, label, expected, give, sign)
    # O's line of five is the long cue: 300 ms into it X clicks cell 6; the X's cue must begin before
    # the long one would have ended, and cut it short (a cue played synchronously would hold the click).
    long_begun = time.time()
    game.click_cell(25)
    assert listener.playing(long_begun, 300, 5, game.scale), "O's line of five: no sound lasting 300 ms"
    steps.append(Step(long_begun, "3?_9", "o25-line-of-five"))
    answer_begun = time.time()
    game.click_cell(6)
    assert mark_shown("x6", 6, "X")(game), "X on cell 6 during O's long cue: not on the screen"
    assert listener.ended(answer_begun, 5, 3, game.scale), "X on cell 6 during O's long cue: no sound that ended"
    steps.append(Step(answer_begun, "3", "x6-during-the-long-cue"))
    step(game, listener, "end-game", "1", press("END_GAME"), taken)
    long_cue = next((s for s in listener.heard(long_begun) if s[1] == "9"), None)
    answer = next((s for s in listener.heard(answer_begun) if s[1] == "3"), None)
    assert long_cue and answer, f"O's line of five heard as {long_cue}, the click's cue as {answer}"
    assert long_cue[3] == 0, "O's line of five was heard whole: the next cue did not cut it short"
    assert (answer[0] - long_cue[0]) * 1000 < LONG_CUE_MS, "the click's cue began only after the long cue would have ended"
    check_steps(listener, results_dir, 0, game.scale, cut_short="o25-line-of-five")


@pytest.mark.unemulated  # every step takes ten times as long there; the same code decides what sounds
def test_with_the_sound_off_the_game_is_silent_the_buttons_are_not(heard_game, listener, results_dir):
    game = heard_game
    first = len(steps)
    for label, expected, give, sign in [
            ("sound-off", "1", press("SOUND"), speaker(False)),
            ("new-game-sound-off", "1", press("NEW_GAME"), no_status),
            ("x1-sound-off", "-", mark(1), mark_shown("x1", 1, "X")),
            ("o21-sound-off", "-", mark(21), mark_shown("o21", 21, "O")),
            ("x2-sound-off", "-", mark(2), mark_shown("x2", 2, "X")),
            ("o22-sound-off", "-", mark(22), mark_shown("o22", 22, "O")),
            ("x3-line-sound-off", "-", mark(3), mark_shown("x3", 3, "X")),
            ("sound-on", "1", press("SOUND"), speaker(True)),
            ("o13-sound-on", "3", mark(13), mark_shown("o13", 13, "O"))]:
        step(game, listener, label, expected, give, sign)
    check_steps(listener, results_dir, first, game.scale)


def test_the_minimise_button_sounds_its_cue(heard_game, listener, results_dir):
    first = len(steps)
    step(heard_game, listener, "minimise", "2", press("MINIMISE"), taken)
    check_steps(listener, results_dir, first, heard_game.scale)
