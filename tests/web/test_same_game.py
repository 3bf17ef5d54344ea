"""The same session in both front ends: the Windows program under Wine and the page, their clocks
fixed alike, must show the same boards, status texts and scores after every input, and faces equal
pixel for pixel wherever they are made of the same pictures (everything but the text that each
platform draws with its own fonts: the status line's letters and the score boxes' digits)."""
import concurrent.futures
import os

import pytest

import same_game
from game_page import GamePage, wait_for
from morvandel_drive import ROOT, screen, services, wine
from morvandel_drive.game import Game

EXE = os.environ.get("MORVANDEL_WEB_EXE", os.path.join(ROOT, "build", "win64", "ui", "morvandel.exe"))
FIXED_DATE = f"Date.now = () => {same_game.FIXED_CLOCK * 1000};"
MARGIN = 3  # pixels around a text's ink that its edges' smoothing may touch


class PageFront:
    def __init__(self, page):
        self.page = page
        for name in ("click_cell", "right_click", "press", "settle"):
            setattr(self, name, getattr(page, name))

    def read(self):
        board, status, scores = self.page.state()
        return board, status if status.strip() else "none", " ".join(map(str, scores))

    def wait_answer(self, before, cell):
        wait_for(lambda: same_game.answered(before, cell, *self.read()[:2]), f"the answer to a click on {cell}")

    def shot(self, name):
        return self.page.shot(name)


class WindowsFront:
    """The Windows program through the driver's Game: real clicks, every reading a screenshot kept in
    the game's results."""

    def __init__(self, game):
        self.game = game

    def click_cell(self, n):
        self.game.click_cell(n)

    def right_click(self):
        self.game.click_cell(18, 3)

    def press(self, name):
        self.game.click_button(name)

    def settle(self):
        assert self.game.settle(), "the Windows program did not handle its inputs (Right and Left moved nothing)"

    def read(self):
        board = self.game.shot("reading").board()
        return board.cells, board.status, " ".join(board.scores)

    def wait_answer(self, before, cell):
        assert self.game.wait(f"answer-{cell}", 5, lambda shot: same_game.answered(before, cell, *shot.board()[:2])), (
            f"the Windows program did not answer a click on {cell}: {self.game.last_shot.path}")

    def shot(self, name):
        return self.game.shot(name).image


def play_windows(game):
    game.start()
    readings, shots = same_game.play(WindowsFront(game))
    game.click_button("EXIT_GAME")
    return readings, shots, game.await_exit(10)


@pytest.fixture
def windows_session(sound_server, results):
    """The session played in the Windows program, its clock fixed, on a private X display of its own
    (its sound into the layer's sound server), in a thread while the test plays the page:
    windows_session() waits for it and gives its readings, faces and exit code."""
    if not os.path.isfile(EXE):
        pytest.fail(f"no Windows program at {EXE}: cmake --preset win64 && cmake --build --preset win64")
    saved = dict(os.environ)
    run = services.Run()
    prefix = game = pool = None
    try:
        services.start_display(run)
        os.environ.update(run.environment)
        prefix = services.PrefixUse()
        game = Game(EXE, os.path.join(results, "windows"), wine.wait_scale(EXE), clock=same_game.FIXED_CLOCK)
        pool = concurrent.futures.ThreadPoolExecutor(1)
        played = pool.submit(play_windows, game)
        yield lambda: played.result(300)
    finally:
        if game:
            game.kill()  # a session still playing then stops at its next input
        if pool:
            pool.shutdown()
        if prefix:
            prefix.close()
        run.close()
        os.environ.clear()
        os.environ.update(saved)


def text_masks(a, b):
    """The rectangles where either face shows text in its own font: the status line's letters (its
    dark blue ink, with a margin) and the four score boxes."""
    masks = [(x - MARGIN, y - MARGIN, w + 2 * MARGIN, h + 2 * MARGIN) for x, y, w, h in screen.SCORE_BOXES]
    sx, sy, sw, sh = screen.STATUS
    ink = screen.ink_points(a, sx, sy, sw, sh) | screen.ink_points(b, sx, sy, sw, sh)
    if ink:
        xs, ys = [p[0] for p in ink], [p[1] for p in ink]
        masks.append((min(xs) - MARGIN, min(ys) - MARGIN, max(xs) - min(xs) + 1 + 2 * MARGIN,
                      max(ys) - min(ys) + 1 + 2 * MARGIN))
    return masks


def differing_pixels(a, b):
    """The pixels outside the text masks where the two faces differ, and a picture of them."""
    masks = text_masks(a, b)
    marked = bytearray(a.rgb)
    differing = []
    for y in range(screen.HEIGHT):
        row_a, row_b = a.row(0, y, screen.WIDTH), b.row(0, y, screen.WIDTH)
        if row_a == row_b:
            continue
        for x in range(screen.WIDTH):
            if row_a[3 * x:3 * x + 3] != row_b[3 * x:3 * x + 3] and not any(
                    mx <= x < mx + mw and my <= y < my + mh for mx, my, mw, mh in masks):
                differing.append((x, y))
                marked[3 * (y * screen.WIDTH + x):3 * (y * screen.WIDTH + x) + 3] = b"\xff\x00\xff"
    return differing, screen.Image(a.width, a.height, bytes(marked))


def beside(left, right):
    rows = (left.row(0, y, left.width) + right.row(0, y, right.width) for y in range(left.height))
    return screen.Image(left.width + right.width, left.height, b"".join(rows))


def test_same_session_in_both_front_ends(browser, site_url, results, windows_session):
    page = GamePage.fresh(browser, site_url, 1024, 768, results, before_load=FIXED_DATE)
    page_readings, page_shots = same_game.play(PageFront(page))
    windows_readings, windows_shots, exit_code = windows_session()
    assert page_readings == windows_readings
    assert exit_code == 0, f"Exit Game in the Windows program: exit code {exit_code} (None: still running 10 s later)"
    assert set(page_shots) == set(windows_shots)
    for name, windows_face in windows_shots.items():
        page_face = page_shots[name]
        assert (page_face.width, page_face.height) == (screen.WIDTH, screen.HEIGHT)
        differing, picture = differing_pixels(windows_face, page_face)
        screen.write_png(os.path.join(results, f"{name}-differences.png"), picture)
        screen.write_png(os.path.join(results, f"{name}-windows-beside-page.png"), beside(windows_face, page_face))
        assert not differing, (f"{name}: {len(differing)} pixels differ outside the texts, first "
                               f"{differing[:5]} (see {name}-differences.png)")
