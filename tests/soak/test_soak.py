"""Soak of the real exe under Wine: many random real inputs, thousands of button redraws and many
complete games in one process, which must stay alive and responsive with flat resources.

  1. start-up; the probe reads the game's process: GDI objects, windows, private memory;
  2. --soak-inputs random real inputs (xdotool), in batches of 100: left clicks anywhere on the window
     (not on Exit Game, close, minimise or help), clicks on the cells, right clicks anywhere, clicks
     on New Game, Computer, Human, End Game, Classic and Plus (25), the sound button, double clicks,
     presses dragged off their button, arrow keys; the window wanders at most 12 pixels from its
     place. Each batch ends with a marker move of the window (arrow keys) to a lane the random keys
     never reach, and the next starts only once the window is there: every input has then been
     handled (the display's key repeat is off). After the first batch and every tenth: the help
     button (the viewer opens; a second press brings "System - Permission Denied", closed with its
     OK; the viewer is closed), and minimise (the window must become minimised) and restore (as a
     task bar entry would);
  3. option presses during a game: Computer, Human, Classic and Plus (25) each show the pressed
     picture while held and the normal one after; then inputs/2 presses, ending with Human and Plus
     (25), leave the game as it was (Classic against the computer: a click on an outer cell places
     nothing, one on a centre cell an X and the computer's O) and the GDI objects as they were;
  4. --soak-games complete games, Classic and Plus in turn, against the computer and two people in
     turn: each cell clicked once in a shuffled order, which ends every game; the board must show a
     finished game, the status line its result and the score boxes their numbers (Classic: one more
     in the result's box; Plus: what the referee works out from the order of the marks). Plus games
     against the computer are played click by click, each O read off the screen;
  5. windows as after start-up; GDI objects within 2 of the warm reading after the first batch and
     private memory (committed, and Linux's anonymous resident) within 4096 KiB of it: the first
     sound cue loads Wine's sound stack, the first help request and message box make GDI objects of
     their own, once;
  6. the game still answers: a right click starts a game and a click shows an X; the close button
     ends it with code 0.

--soak-seed repeats a run's random inputs. Figures, summary and the batch last sent: the results
folder's soak/."""
import ctypes
import glob
import os
import random
import subprocess
import time

import finished_game
import pytest
import referee
from computer_plus_game import answer_fits, play_to_the_end
from morvandel_drive import screen, wait
from morvandel_drive.game import LAYOUT, close_window, shown_windows, window_exists, window_painted
from process_probe import Probe, probe_path

GDI_TOLERANCE, MEMORY_TOLERANCE_KIB = 2, 4096
BATCH, WANDER, LANE, EPISODE_EVERY = 100, 12, 16, 10
BUTTONS = ("NEW_GAME", "COMPUTER", "HUMAN", "END_GAME", "CLASSIC", "PLUS")  # the random inputs' buttons
OPTIONS = ("COMPUTER", "HUMAN", "CLASSIC", "PLUS")
AVOIDED = ("EXIT_GAME", "MINIMISE", "HELP", "CLOSE")  # end the game or bring windows: their own steps
ARROWS = {"Left": (-2, 0), "Right": (2, 0), "Up": (0, -2), "Down": (0, 2)}
OUTER = [n for n in range(1, 26) if n not in screen.CENTRE]
VIEWER, IN_USE = "^morvandel-help$", "System - Permission Denied"


def autorepeat_off():
    """Under load xdotool can be held up between a key's press and release for more than the repeat
    delay; the server would add presses, which the game rightly takes as more arrow keys."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    assert display, "cannot open the display"
    x11.XAutoRepeatOff(ctypes.c_void_p(display))
    x11.XCloseDisplay(ctypes.c_void_p(display))


class Soak:
    """The running game, its probe, and the window's offset from its start-up place as the inputs sent
    will leave it (dx, dy); inputs are queued as xdotool commands and sent together."""

    def __init__(self, game, probe, seed, results):
        self.game, self.probe, self.seed, self.results = game, probe, seed, results
        window = game.window()
        self.home = (window.x, window.y)
        self.dx = self.dy = 0
        self.args = []
        self.kinds = {}
        self.random = random.Random(seed)
        self.figures = {}

    def case(self, number):
        """Each case draws from the run's seed and its own number, so a seed repeats its inputs."""
        self.random = random.Random(self.seed * 10 + number)

    # -- queued inputs
    def queue(self, x, y, *action):
        """A move to client point (x, y) where the window will be when the game gets there, then ACTION."""
        self.args += ["mousemove", self.home[0] + self.dx + x, self.home[1] + self.dy + y, *action]

    def inside(self, name):
        x, y, w, h = LAYOUT["button " + name][:4]
        return x + 2 + self.random.randrange(w - 4), y + 2 + self.random.randrange(h - 4)

    def press(self, name):
        self.queue(*self.inside(name), "click", "--delay", 0, 1)

    def safe_point(self):
        """A client point not within 4 pixels of Exit Game, minimise, help or close."""
        while True:
            x, y = self.random.randrange(800), self.random.randrange(544)
            if not any(bx - 4 <= x < bx + bw + 4 and by - 4 <= y < by + bh + 4
                       for bx, by, bw, bh in (LAYOUT["button " + n][:4] for n in AVOIDED)):
                return x, y

    def focus_click(self):
        """A click on the plain face beside the board: the window gets the keyboard on the release."""
        self.queue(15 + self.random.randrange(65), 75 + self.random.randrange(390), "click", "--delay", 0, 1)

    def arrow(self, key):
        self.dx, self.dy = self.dx + ARROWS[key][0], self.dy + ARROWS[key][1]
        self.args += ["key", "--delay", 0, key]

    def random_arrow(self):
        key = self.random.choice(list(ARROWS))
        turn = {"Left": "Right", "Right": "Left", "Up": "Down", "Down": "Up"}
        if abs(self.dx + ARROWS[key][0]) > WANDER or abs(self.dy + ARROWS[key][1]) > WANDER:
            key = turn[key]  # back at the edge of the wander box
        self.focus_click()
        self.arrow(key)

    def move_to(self, x, y):
        self.focus_click()
        while (self.dx, self.dy) != (x, y):
            self.arrow("Right" if self.dx < x else "Left" if self.dx > x else "Down" if self.dy < y else "Up")

    def random_input(self):
        roll, r = self.random.randrange(100), self.random
        if roll < 25:
            kind, n = "cell", 1 + r.randrange(25)
            self.queue(screen.COLUMNS[(n - 1) % 5] + 3 + r.randrange(screen.CELL_W - 6),
                       screen.ROWS[(n - 1) // 5] + 3 + r.randrange(screen.CELL_H - 6), "click", "--delay", 0, 1)
        elif roll < 45:
            kind = "left"
            self.queue(*self.safe_point(), "click", "--delay", 0, 1)
        elif roll < 55:
            kind = "right"
            self.queue(r.randrange(800), r.randrange(544), "click", "--delay", 0, 3)
        elif roll < 77:
            kind = "button"
            self.press(r.choice(BUTTONS))
        elif roll < 82:
            kind = "sound"
            self.press("SOUND")
        elif roll < 92:
            kind = "arrow"
            self.random_arrow()
        elif roll < 96:
            kind = "double"
            self.queue(*self.safe_point(), "click", "--repeat", 2, "--delay", 0, 1)
        else:  # pressed on a button, dragged off, released: no action
            kind = "drag"
            self.queue(*self.inside(r.choice(BUTTONS)), "mousedown", 1)
            x, y = self.safe_point()
            self.queue(x - 320 if x >= 640 else x, y, "mouseup", 1)
        self.count(kind)

    def count(self, kind):
        self.kinds[kind] = self.kinds.get(kind, 0) + 1

    def xdotool(self, args):
        assert subprocess.run(["xdotool", *map(str, args)]).returncode == 0, "xdotool failed"

    def send(self, seconds, marker=None):
        """Sends the queued inputs with a marker move of the window after them (to MARKER, or between
        0 and 2 pixels right), and waits until the window is there: the game has handled them all."""
        self.move_to(*(marker or (2 if self.dx == 0 else 0, self.dy)))
        args, self.args = self.args, []
        with open(os.path.join(self.results, "last-batch.txt"), "w") as f:
            f.write(" ".join(map(str, args)).replace(" mousemove ", "\nmousemove ").replace(" key ", "\nkey ") +
                    f"\nends at offset {self.dx},{self.dy}\n")
        self.xdotool(args)
        want = (self.home[0] + self.dx, self.home[1] + self.dy)
        there = wait.until(seconds, lambda: not self.game.running() or (lambda w: w and (w.x, w.y) == want)(self.game.window()),
                           self.game.scale, 0.05)
        assert self.game.running(), f"the game ended (see {self.game.log})"
        if not there:
            self.game.shot("place-timeout", root=True)
        assert there, f"the window is at {self.game.window()}, not at {want} {seconds}s after the inputs: inputs " \
                      f"not handled (the inputs: {self.results}/last-batch.txt)"

    # -- readings
    def reading(self, label):
        figures = self.probe.figures()
        figures["seconds"] = round(time.time() - self.begun, 1)
        self.figures[label] = figures
        with open(os.path.join(self.results, "figures.txt"), "a") as f:
            f.write(label + " " + " ".join(f"{k}={v}" for k, v in figures.items()) + "\n")
        return figures

    def summary(self, line):
        with open(os.path.join(self.results, "summary.txt"), "a") as f:
            f.write(line + "\n")

    def button_shows(self, name, pressed):
        x, y, _, _, normal, held = LAYOUT["button " + name]
        return self.game.wait(f"{name}-{'held' if pressed else 'released'}", 5,
                              lambda shot: shot.picture(x, y, held if pressed else normal) < 2)

    # -- help and minimise between batches
    def help_episode(self):
        """The viewer opens; a second press shows "System - Permission Denied" and no second viewer;
        its OK closes it; the viewer is closed as a player would."""
        first = self.inside("HELP")
        self.queue(*first, "click", "--delay", 0, 1)
        self.xdotool(self.args)
        self.args = []
        viewer = wait.until(30, lambda: shown_windows(VIEWER), self.game.scale)
        if not viewer:
            self.game.shot("no-viewer", root=True)
        assert viewer, "no help viewer 30s after the help button"
        # The viewer shows and hides a box of its own just after its window comes, which takes the
        # foreground: a press that straddles that is no click; it paints its contents only after.
        assert wait.until(30, lambda: window_painted(viewer[0]), self.game.scale), "the help viewer is still blank"
        second = first
        while second == first:  # a click at the very spot of the last one reaches Wine late
            second = self.inside("HELP")
        self.queue(*second, "click", "--delay", 0, 1)
        self.xdotool(self.args)
        self.args = []
        box = wait.until(10, lambda: shown_windows(f"^{IN_USE}$"), self.game.scale)
        if not box:
            self.game.shot("no-in-use-box", root=True)
        assert box, f"no box {IN_USE!r} after a second press"
        self.probe.expect_box(IN_USE, "terminating request... help program is currently in use.")
        assert len(shown_windows(VIEWER)) == 1, "help viewers while the box is open"
        self.probe.press_box_button(IN_USE, "OK")
        assert close_window(viewer[0]), "no point of the help viewer is on top to click"
        assert wait.until(10, lambda: not window_exists(viewer[0]), self.game.scale), "the help viewer is still open"
        self.count("help")

    def minimise_episode(self):
        """The window must become minimised; it is restored as a task bar entry would (the game itself
        never restores it), and the next batch shows it takes input."""
        self.press("MINIMISE")
        self.xdotool(self.args)
        self.args = []
        assert wait.until(4, lambda: self.probe.iconic() == "iconic=1", self.game.scale, 0.2), "not minimised"
        assert self.probe.restore() == "iconic=0"
        self.count("minimise")


@pytest.fixture(scope="module")
def soak(start_game, exe, results_dir, pytestconfig):
    assert os.path.isfile(os.path.join(os.path.dirname(exe), "morvandel-help.chm")), \
        "no help file beside the exe (build the target morvandel_help_beside_exe)"
    probe = probe_path(exe)
    assert os.path.isfile(probe), f"no probe at {probe} (build the target morvandel_probe, or set MORVANDEL_PROBE)"
    autorepeat_off()
    seed = pytestconfig.getoption("--soak-seed")
    seed = random.randrange(32768) if seed is None else seed
    begun = time.time()
    game = start_game()
    soak = Soak(game, Probe(probe, game), seed, results_dir)
    soak.begun = begun
    soak.summary(f"seed={seed} exe={exe} (--soak-seed {seed} repeats these inputs)")
    yield soak
    for viewer in shown_windows(VIEWER):
        close_window(viewer) and wait.until(10, lambda: not window_exists(viewer))
    soak.summary(f"total_seconds={time.time() - begun:.0f}")


def test_figures_after_start_up(soak):
    assert soak.game.settle(), "the game did not handle a click and two keys after start-up"
    figures = soak.reading("start-up")
    assert figures["gdi"] > 0 and figures["private"] > 0, figures
    assert figures["windows"] > 92, "windows: the main window and its 92 controls at least"


def test_random_inputs_all_handled(soak, pytestconfig):
    total = pytestconfig.getoption("--soak-inputs")
    soak.case(1)
    begun, done, batch = time.time(), 0, 0
    probe_every = total // 10 if total >= 2000 else total
    next_probe = probe_every
    while done < total:
        count = min(BATCH, total - done)
        for _ in range(count):
            soak.random_input()
        soak.send(120, (LANE if batch % 2 == 0 else -LANE, soak.dy))  # a lane not visited since the last batch
        if batch % EPISODE_EVERY == 0:
            soak.help_episode()
            soak.minimise_episode()
        done, batch = done + count, batch + 1
        if batch == 1:
            soak.reading("warm")  # after the first cues have loaded Wine's sound stack (some 6-10 MB)
        elif done >= next_probe:
            soak.reading(f"after-{done}-inputs")
            next_probe += probe_every
    seconds = time.time() - begun
    kinds = ", ".join(f"{k} {soak.kinds.get(k, 0)}" for k in
                      ("cell", "left", "right", "button", "sound", "arrow", "double", "drag", "help", "minimise"))
    soak.summary(f"inputs={total} seconds={seconds:.0f} ({total / seconds:.1f}/s) batches={batch} kinds={kinds}")
    assert soak.kinds.get("help") and soak.kinds.get("minimise"), "the help button or minimise had no turn"


def test_option_presses_during_a_game_redraw_change_nothing_and_keep_gdi_flat(soak, pytestconfig):
    presses = pytestconfig.getoption("--soak-inputs") // 2
    soak.case(2)
    for name in ("END_GAME", "COMPUTER", "CLASSIC", "NEW_GAME"):  # a Classic game against the computer
        soak.press(name)
    soak.send(30)
    game = soak.game
    for name in OPTIONS:
        x, y, w, h = LAYOUT["button " + name][:4]
        window = game.window()
        soak.xdotool(["mousemove", "--sync", window.x + x + w // 2, window.y + y + h // 2, "mousedown", 1])
        try:
            assert soak.button_shows(name, True), f"{name} held down does not show its pressed picture"
        finally:
            soak.xdotool(["mouseup", 1])
        assert soak.button_shows(name, False), f"{name} released does not show its normal picture"
    before = soak.reading("before-presses")
    for _ in range(presses):
        soak.press(soak.random.choice(OPTIONS))
    soak.press("HUMAN")  # these two would leave Plus (25) against a person, were options taken in a game
    soak.press("PLUS")
    soak.send(120)
    after = soak.reading("after-presses")
    soak.summary(f"redraw_presses={presses + 2} gdi_before={before['gdi']} gdi_after={after['gdi']}")
    assert after["gdi"] == before["gdi"], f"GDI objects after {presses + 2} presses (at least {2 * presses} redraws)"
    game.click_cell(1)
    game.click_cell(13)
    board = game.wait("still-classic", 5, lambda shot: answer_fits("." * 25, shot.board().cells, 13))
    assert board, f"after a click on cell 1 and one on 13: {game.last_shot.board().cells} (mode or opponent changed)"
    assert board[0] == ".", "cell 1 took a mark: the game plays Plus (25)"
    assert all(board[n - 1] == "." for n in OUTER), f"the computer's O went to an outer cell: {board}"


def discard_shots(game, after_step):
    for path in glob.glob(os.path.join(game.results, "*.png")):
        name = os.path.basename(path)
        if name.split("-")[0].isdigit() and int(name.split("-")[0]) > after_step:
            os.remove(path)


def test_complete_games_each_to_its_result(soak, pytestconfig):
    games = pytestconfig.getoption("--soak-games")
    soak.case(3)
    game, results = soak.game, []
    previous = game.shot("before-games")
    begun = time.time()
    for g in range(games):
        mode, opponent = ("classic", "plus")[g % 2], ("computer", "human")[g // 2 % 2]
        step, scores = game.step, previous.board().scores
        for name in ("END_GAME", opponent.upper(), mode.upper(), "NEW_GAME"):  # End Game, so the options apply
            soak.press(name)
        cells = soak.random.sample(screen.CENTRE if mode == "classic" else range(1, 26), 9 if mode == "classic" else 25)
        if (mode, opponent) == ("plus", "computer"):
            soak.send(30)
            assert game.wait(f"game-{g}-started", 5, lambda shot: shot.board().cells == "." * 25)
            play_to_the_end(game, cells, scores)
            verdict = "ok"
        else:
            # Every cell once: the board ends full or the game over. At a player's pace: a flood of
            # clicks would hold the O paintings back until after the announcement, over its text.
            pace = 0.25 if opponent == "computer" else 0.05
            for n in cells:
                soak.queue(screen.COLUMNS[(n - 1) % 5] + 20 + soak.random.randrange(41),
                           screen.ROWS[(n - 1) // 5] + 15 + soak.random.randrange(36), "click", "--delay", 0, 1,
                           "sleep", pace)
            soak.send(60)
            reading = game.wait(f"game-{g}-{mode}-{opponent}", 5, lambda shot: (lambda r: r.verdict.startswith("ok") and r)(
                finished_game.read(shot.image, mode, opponent, previous.image)))
            assert reading, f"game {g} ({mode}, {opponent}): " + str(finished_game.read(
                game.last_shot.image, mode, opponent, previous.image))
            verdict = reading.verdict
            if mode == "plus":
                model, score = "." * 25, referee.PlusScore("." * 25, scores)
                for i, n in enumerate(cells):
                    model = model[:n - 1] + "XO"[i % 2] + model[n:]
                    score.click(model, "TWO")
                seen = game.last_shot.board()
                assert (seen.cells, seen.scores) == (model, score.texts()), f"game {g}: board and score boxes"
        results.append(f"{mode} {opponent}: {verdict}")
        previous = game.last_shot
        if verdict == "ok" and g % 20:
            discard_shots(game, step)  # kept: every 20th game, and those read less plainly
    soak.summary(f"games={games} seconds={time.time() - begun:.0f} " +
                 ", ".join(f"{results.count(r)}x {r}" for r in sorted(set(results))))


def test_windows_as_after_start_up_gdi_and_memory_as_after_the_first_batch(soak):
    start, warm = soak.figures.get("start-up"), soak.figures.get("warm")
    assert start and warm, "no start-up or warm figures"
    end = soak.reading("end")
    assert end["windows"] == start["windows"]
    assert abs(end["gdi"] - warm["gdi"]) <= GDI_TOLERANCE, f"GDI objects: {warm['gdi']} warm, {end['gdi']} at the end"
    assert (end["private"] - warm["private"]) // 1024 <= MEMORY_TOLERANCE_KIB, "committed private memory grew"
    assert end["rss_anon_kib"] - warm["rss_anon_kib"] <= MEMORY_TOLERANCE_KIB, "anonymous resident memory grew"


def test_still_answers_and_the_close_button_ends_it_with_code_0(soak):
    game = soak.game
    game.click_button("END_GAME")
    game.click_button("HUMAN")
    game.click_cell(18, 3)
    assert game.wait("right-click-starts", 5, lambda shot: shot.status()[0] == "none"), "a right click started no game"
    assert game.wait("empty-board", 5, lambda shot: shot.cell(13) == "empty"), "the new game's board is not empty"
    game.click_cell(13)
    assert game.wait("x-in-13", 5, lambda shot: shot.cell(13) == "X"), "a click on cell 13 shows no X"
    game.click_button("CLOSE")
    assert game.await_exit(5) == 0
