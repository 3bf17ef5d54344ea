"""Classic games played with the real mouse on the real window: the start-up screen, clicks before
the start, two people to either win, a whole game against the computer, the arrow keys and Exit
Game. Every mark is checked on the screen after its click, every result against the board."""
import pytest
import referee
import scores
from morvandel_drive.game import BUTTONS, CENTRE, LAYOUT, TEXTS

EMPTY = "........."
START = TEXTS["START"]
saved = {}  # screenshots that later cases compare with


def put(board, cell, mark):
    i = CENTRE.index(cell)
    return board[:i] + mark + board[i + 1:]


def expected_text(board, opponent):
    name = referee.classic_result(board, opponent)
    return TEXTS[name] if name else "none"


def expect_centre(game, label, board, text):
    seen = game.wait(label, 5, lambda shot: shot.centre() == (board, text) and shot.centre())
    assert seen, f"{label}: expected {board}|{text}, the screen shows {game.last_shot.centre()} ({game.last_shot.path})"


def test_window_is_shown_and_painted(game):
    shown, painted = game.start_times
    assert 0 < shown <= painted


def test_start_up_screen(game):
    shot = game.shot("start-up", root=True)
    saved["start-up"] = shot
    window = game.window()
    width, height = shot.screen_size
    misses = []

    def below(what, value, limit):
        if not value < limit:
            misses.append(f"{what}: {value:.2f} is not below {limit}")

    if (window.x, window.y) != (width // 2 - 396, height // 2 - 350):
        misses.append(f"window at {window.x},{window.y} on a {width}x{height} screen")
    if (window.width, window.height) != (800, 544):
        misses.append(f"window size {window.width}x{window.height}")
    if shot.centre() != (EMPTY, START):
        misses.append(f"board and status line: {shot.centre()}")
    if shot.board().cells != "." * 25:
        misses.append(f"the 25 cells: {shot.board().cells}")
    below("face outside the controls", shot.face(11, 69, 75, 400), 2)
    sx, sy, sw, sh = LAYOUT["status_line"]
    below("face under the status line", shot.face(sx, sy + 26, sw, sh - 30), 2)
    for name in BUTTONS:
        x, y, _, _, normal, _ = LAYOUT["button " + name]
        below(f"{name} button shows picture {normal}", shot.picture(x, y, normal), 2)
    x, y, _, _, speaker = LAYOUT["speaker"]
    below("speaker picture, left of the sound button", shot.picture(x, y, speaker, (0, 0, 51, 36)), 2)
    below("speaker picture, right of the sound button", shot.picture(x, y, speaker, (86, 0, 53, 36)), 2)
    for box in ("ONE", "TWO", "COMPUTER", "DRAWS"):
        if not shot.ink(*LAYOUT["score " + box]) > 3:
            misses.append(f"no dark blue text in score box {box}")
    for box in ("TWO", "COMPUTER", "DRAWS"):
        below(f"score box {box} looks like player one's",
              shot.diff(shot, LAYOUT["score ONE"], LAYOUT["score " + box][:2]), 1)
    assert not misses, f"{shot.path}: " + "; ".join(misses)


def test_left_click_before_the_start_does_nothing(game):
    game.click_cell(13)
    assert game.settle(), "inputs not handled (the window did not move on the arrow keys)"
    shot = game.shot("left-click-before-start")
    assert shot.centre() == (EMPTY, START), shot.path


def test_human_then_a_right_click_starts_a_game(game):
    game.click_button("HUMAN")
    game.click_cell(18, 3)
    expect_centre(game, "right-click-started", EMPTY, "none")


def other_input(game, step):
    """The inputs of a game of two people that must change nothing."""
    if step.startswith("!"):
        game.click_cell(int(step[1:]))  # an occupied cell
    elif step == "gap":
        game.click(LAYOUT["cell_columns"][1] + LAYOUT["cell_size"][0] + 1,
                   LAYOUT["cell_rows"][2] + LAYOUT["cell_size"][1] // 2)  # between cells 12 and 13
    elif step == "right":
        game.click_cell(8, 3)
    elif step == "computer":
        game.click_button("COMPUTER")  # an option is refused during a game


# Each game: its name, the button that starts it (none: the game the right click started), X and O
# in turn on the cells given (other steps: inputs that change nothing), the result, the score box
# that gains a point and the screenshot its boxes are compared with.
PEOPLE = [
    ("player one wins", None, [12, 17, "!12", "gap", 13, 18, 14], "PLAYER_ONE_WINS", "ONE", "start-up"),
    ("player two wins", "NEW_GAME", [12, "right", "computer", 17, 13, 18, 9, 19], "PLAYER_TWO_WINS", "TWO",
     "after-player-one-wins"),
]


@pytest.mark.parametrize("name, button, steps, result, box, before", PEOPLE, ids=[p[0] for p in PEOPLE])
def test_two_people(game, name, button, steps, result, box, before):
    if button:
        game.click_button(button)
        expect_centre(game, "new-game", EMPTY, "none")
    board, mark, text = EMPTY, "X", "none"
    for step in steps:
        if isinstance(step, int):
            game.click_cell(step)
            board = put(board, step, mark)
            text = expected_text(board, "human")
            expect_centre(game, f"cell{step}-{mark}", board, text)
            mark = "O" if mark == "X" else "X"
        else:
            other_input(game, step)
            assert game.settle(), f"inputs not handled after '{step}'"
            shot = game.shot(f"{step}-changes-nothing")
            assert shot.centre() == (board, text), f"after '{step}': {shot.centre()} ({shot.path})"
    assert text == TEXTS[result]
    end = game.last_shot
    saved["after-" + name.replace(" ", "-")] = end
    assert not scores.one_more(saved.get(before, saved["start-up"]), end, box), scores.one_more(
        saved.get(before, saved["start-up"]), end, box)
    # A click after the end of a game changes nothing.
    free = next(cell for cell in CENTRE if board[CENTRE.index(cell)] == ".")
    game.click_cell(free)
    assert game.settle()
    shot = game.shot("click-after-end")
    assert shot.centre() == (board, text), f"a click on a finished game: {shot.centre()} ({shot.path})"


def computer_answer(previous, cell, shot):
    """The screen shows the X on CELL, at most one new O in a cell that was free, the other marks as
    before and the status the board calls for (one new O unless the X ended the game)."""
    board, text = shot.centre()
    i = CENTRE.index(cell)
    if board[i] != "X" or text != expected_text(board, "computer"):
        return None
    for j, (was, now) in enumerate(zip(previous, board)):
        if j != i and now != was and not (was == "." and now == "O"):
            return None
    new_o = board.count("O") - previous.count("O")
    ended_by_x = text == TEXTS["PLAYER_ONE_WINS"] or board.count(".") == 0
    return (board, text) if new_o == (0 if ended_by_x else 1) else None


RESULT_BOX = {"PLAYER_ONE_WINS": "ONE", "COMPUTER_WINS": "COMPUTER", "DRAW": "DRAWS"}


def test_against_the_computer_to_the_end(game):
    game.click_button("COMPUTER")
    game.click_button("NEW_GAME")
    expect_centre(game, "computer-new-game", EMPTY, "none")
    before = game.last_shot
    board, text = EMPTY, "none"
    for move in range(5):
        cell = next(c for c in (13, 7, 9, 17, 19, 8, 12, 14, 18) if board[CENTRE.index(c)] == ".")
        game.click_cell(cell)
        seen = game.wait(f"computer-x{cell}", 5, lambda shot: computer_answer(board, cell, shot))
        assert seen, f"after X in cell {cell} on {board}: the screen shows {game.last_shot.centre()}"
        board, text = seen
        if text != "none":
            break
    name = next((n for n in RESULT_BOX if TEXTS[n] == text), None)
    assert name, f"no result after five X: {board}|{text}"
    problems = scores.one_more(before, game.last_shot, RESULT_BOX[name])
    assert not problems, problems


def test_arrow_keys_move_the_window_by_2_pixels(game):
    game.click(30, 500)  # the plain face: gives the keyboard to the main window
    start = game.window()

    def moved_to(dx, dy):
        return lambda shot: (lambda w: (w.x, w.y) == (start.x + dx, start.y + dy) and shot.painted() and w)(game.window())

    # Each step: the keys, then where the window must be. Return, a letter and F5 do not move it: the
    # Down after them is the sign that they were handled.
    for keys, dx, dy in ((["Right"], 2, 0), (["Down"], 2, 2), (["Left", "Up"], 0, 0), (["Return", "a", "F5", "Down"], 0, 2),
                         (["Up"], 0, 0)):
        game.key(*keys)
        window = game.wait("keys-" + "-".join(keys), 3, moved_to(dx, dy))
        assert window, f"after {' '.join(keys)} the window is at {game.window()}, not {start.x + dx},{start.y + dy}"
        assert (window.width, window.height) == (800, 544)


def test_exit_game_ends_the_program_with_code_0(game):
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None
