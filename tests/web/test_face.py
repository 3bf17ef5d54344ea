"""The face as a player sees it after the inputs that nothing else looks at: a new game after a full
board clears every cell, a button shows its pressed picture while a mouse or a finger holds it, one
tap acts once on every kind of control, and a face turned or resized mid-game refits with the next
tap on its cell. Each reading is the whole face (GamePage.check_face) or the page's own count."""
import pytest

from game_page import BUTTONS, EMPTY, TEXTS, button_middle, cell_middle, put, wait_for
from referee import CENTRE, classic_result

DRAW = (13, 7, 9, 17, 12, 14, 18, 8, 19)  # nine marks of two people, no line
GAP = (172, 205)  # between cells 7 and 8, where the grid line runs: no cell, no button


def fill(page, mode, opponent):
    """Plays MODE against OPPONENT until the game ends with as full a board as it gets (two people:
    every cell; the computer: free cells in turn); returns the board."""
    cells = DRAW if mode == "CLASSIC" else tuple(range(1, 26))
    board = EMPTY
    for cell in cells:
        if board[cell - 1] != "." or (mode == "CLASSIC" and classic_result("".join(board[n - 1] for n in CENTRE), opponent.lower())):
            continue
        marks = sum(c != "." for c in board)
        page.click_cell(cell)
        # the X (or player two's O) on the cell, and the computer's answer unless the game has ended
        wait_for(lambda: page.board()[cell - 1] != "." and (opponent == "HUMAN" or page.board().count("X") == page.board().count("O")
                                                        or page.status().strip()), f"the mark on {cell} (and its answer)")
        page.settle()
        board = page.board()
        assert sum(c != "." for c in board) > marks
        if page.status().strip() and (mode == "CLASSIC" or "." not in board):
            break
    return board


@pytest.mark.parametrize("mode", ["CLASSIC", "PLUS"])
@pytest.mark.parametrize("opponent", ["HUMAN", "COMPUTER"])
def test_a_new_game_after_a_full_board_clears_every_cell(page, mode, opponent):
    page.press(mode)
    page.press(opponent)
    page.right_click()
    wait_for(lambda: page.status() == " ", "the game started")
    board = fill(page, mode, opponent)
    page.check_face(board, page.status(), label="full board")
    page.press("NEW_GAME")
    wait_for(lambda: page.status() == " ", "a new game")
    page.settle()
    page.check_face(EMPTY, " ", label="new game")
    first = 13 if mode == "CLASSIC" else 1
    page.click_cell(first)
    wait_for(lambda: page.board()[first - 1] == "X", "the first X of the new game")
    page.settle()
    seen = page.board()
    assert seen.replace("O", ".") == put(EMPTY, first, "X") and seen.count("O") == (opponent == "COMPUTER")
    page.check_face(seen, " ", label="first mark")


@pytest.mark.parametrize("finger", [False, True], ids=["mouse", "finger"])
def test_a_button_shows_its_pressed_picture_while_held(open_page, finger):
    """Each button held shows its pressed picture, and its normal one once the pointer leaves it;
    let go away from it, it does nothing (the page answers the Right key meanwhile: still there)."""
    page = open_page()
    if finger:
        page.resize(1024, 768, touch=True)
    for name in BUTTONS:
        page.hold(*button_middle(name), finger=finger)
        wait_for(lambda: page.js("return document.querySelector(arguments[0]).hasAttribute('data-pressed')",
                                 f'button[data-control="{name}"]'), f"{name} held")
        page.check_face(EMPTY, TEXTS["START"], held=name, label=f"{name} held")
        page.let_go_at(*GAP, finger=finger)
        page.settle()
        page.check_face(EMPTY, TEXTS["START"], label=f"{name} let go beside it")
    assert page.shown("#face") and not page.shown("#folded") and len(page.driver.window_handles) == 1


def ended(page):
    """The game has ended: a click on a free cell places nothing."""
    page.click_cell(7)
    page.settle()
    return page.board() == EMPTY


SOUND_ON = 'return !document.querySelector(\'[data-control="speaker"]\').hidden'
# One tap on each kind of control, and what shows that it acted once: a second action would undo
# the sound switch, place player two's O, or restore the folded face.
ONE_TAP = {
    "cell": (lambda: cell_middle(13), lambda page: page.board() == put(EMPTY, 13, "X")),
    "picture button": (lambda: button_middle("SOUND"), lambda page: not page.js(SOUND_ON)),
    "game button": (lambda: button_middle("END_GAME"), lambda page: ended(page)),
    "title bar button": (lambda: button_middle("MINIMISE"), lambda page: page.shown("#folded")),
}


@pytest.mark.parametrize("control", ONE_TAP)
def test_one_tap_one_action(open_page, control):
    page = open_page()
    page.resize(1024, 768, touch=True)
    page.tap_at(*button_middle("HUMAN"))
    page.tap_at(*button_middle("NEW_GAME"))
    wait_for(lambda: page.status() == " ", "a game of two people started by taps")
    started = len(page.cues_started())
    where, acted = ONE_TAP[control]
    page.tap_at(*where())
    wait_for(lambda: len(page.cues_started()) > started, f"the tap on the {control} handled (a cue started)")
    if control != "title bar button":
        page.settle()
    cues = page.cues_started()[started:]
    assert len(cues) == 1, f"one tap on the {control} started the cues {cues}"
    assert acted(page), f"the tap on the {control} did not act (or acted twice)"


def fitted(page, width, height):
    left, top, scale = page.face_rect()
    assert scale == pytest.approx(min(width / 800, height / 544), abs=0.01), f"the face not refitted to {width}x{height}"
    assert left >= -0.5 and top >= -0.5 and left + 800 * scale <= width + 0.5 and top + 544 * scale <= height + 0.5


def test_a_turn_and_a_resize_mid_game_refit_the_face_and_taps_land(open_page):
    page = open_page(width=360, height=640)
    page.resize(360, 640, touch=True)
    for button in ("HUMAN", "NEW_GAME"):
        page.tap_at(*button_middle(button))
    wait_for(lambda: page.status() == " ", "a game started")
    board = EMPTY
    # upright, turned sideways, a desktop window, a narrow one: the face refits, the next tap lands
    for (width, height, touch), cell in zip([(360, 640, True), (640, 360, True), (1024, 768, False), (500, 700, False)],
                                            (13, 7, 9, 17)):
        page.resize(width, height, touch)
        wait_for(lambda: page.face_rect()[2] == pytest.approx(min(width / 800, height / 544, 1), abs=0.01),
                 f"the face refitted to {width}x{height}")
        fitted(page, width, height) if width < 800 else None
        board = put(board, cell, "XO"[sum(c != "." for c in board) % 2])
        (page.tap_at if touch else page.click_at)(*cell_middle(cell))
        wait_for(lambda: page.board() == board, f"{board} after a tap on {cell} at {width}x{height}")
    page.resize(1024, 768)
    page.settle()
    page.check_face(board, " ", label="after the turns")
