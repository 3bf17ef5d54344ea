"""One running game: started under Wine on the run's display, found on the screen, driven with real
mouse and key input (xdotool), read off the screen (screen) and heard (sound), and stopped.
Every method returns what it saw; none decides whether that was right."""
import collections
import os
import random
import re
import signal
import subprocess
import threading
import time

from . import screen, sound, wait, wine

TITLE = "MORVANDEL_plus"
LAYOUT = screen.LAYOUT
BUTTONS = tuple(key.split()[1] for key in LAYOUT if key.startswith("button "))
SCORE_BOXES = screen.SCORE_NAMES  # ONE, TWO, COMPUTER, DRAWS
TEXTS = screen.TEXTS  # the status line's texts by name (START, PLAYER_ONE_WINS, ...)
CENTRE = screen.CENTRE  # the nine Classic cells
MARKS = {"X": "X", "O": "O", "empty": "."}
cell_rect = screen.cell_rect  # x, y, width, height in client coordinates


class Board(collections.namedtuple("Board", "cells status scores")):  # "X.O..(25)", text or none, 4 numbers
    @property
    def cleared(self):
        """Every cell empty and no status text: a game has just begun."""
        return self.cells == "." * 25 and self.status == "none"


Window = collections.namedtuple("Window", "id x y width height")


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout


def shell_values(command, *args):
    """The numbers of an xdotool command's --shell answer ("X=12" and so on), by name."""
    answer = xdotool(command, "--shell", *args)
    return {name: int(value) for name, value in re.findall(r"^(\w+)=(\d+)$", answer, re.M)}


def geometry(window_id):
    """A window's place and size on the screen, or None when it is gone."""
    values = shell_values("getwindowgeometry", window_id)
    if "X" not in values:
        return None
    return Window(window_id, values["X"], values["Y"], values["WIDTH"], values["HEIGHT"])


def park_pointer():
    """Moves the pointer to the screen's corner, away from any window; not when it is there already,
    where a move would wait for a motion that never comes."""
    pointer = shell_values("getmouselocation")
    if (pointer.get("X"), pointer.get("Y")) != (0, 0):
        xdotool("mousemove", "--sync", 0, 0)


class Shot:
    """A screenshot of the window (client coordinates) and where it was saved."""

    def __init__(self, image, path):
        self.image, self.path = image, path

    def board(self):
        """All 25 cells, the status text and the four score boxes."""
        states = {n: screen.cell_state(self.image, n, 3)[0] for n in range(1, 26)}
        text = screen.read_status_over_marks(self.image, states)[0]
        return Board("".join(MARKS.get(states[n], "?") for n in range(1, 26)), text,
                     tuple(screen.read_score(self.image, *box) for box in screen.SCORE_BOXES))

    def cleared_board(self):
        """The board when a game has just begun on it, else None."""
        board = self.board()
        return board if board.cleared else None

    def centre(self):
        """The nine Classic cells (in CENTRE order) and the status text."""
        states = {n: screen.cell_state(self.image, n)[0] for n in CENTRE}
        text = screen.read_status_over_marks(self.image, states)[0]
        return "".join(MARKS.get(states[n], "?") for n in CENTRE), text

    def cell(self, n):
        return screen.cell_state(self.image, n)[0]

    def status(self, skip_cells=()):
        return screen.read_status(self.image, skip_cells) if skip_cells else screen.read_status_over_marks(
            self.image, {n: screen.cell_state(self.image, n)[0] for n in (7, 8, 9)})

    def score(self, box):
        return screen.read_score(self.image, *LAYOUT["score " + box])

    def scores(self):
        return {box: self.score(box) for box in SCORE_BOXES}

    def speaker(self):
        """The speaker beside the sound button: True while it shows (the sound on), False once it is
        gone, None when the picture there is neither."""
        x, y, _, _, picture = LAYOUT["speaker"]
        d = self.picture(x, y, picture, (0, 0, 51, 36))  # its left part, beside the sound button
        return True if d < 2 else False if d > 10 else None

    def painted(self):
        return screen.is_painted(self.image)

    def face(self, x, y, w, h):
        """Mean difference of the rectangle from the window's background picture."""
        return screen.mean_diff(self.image.crop(x, y, w, h), screen.reference("face").crop(x, y, w, h))

    def picture(self, x, y, picture_id, part=None):
        """Mean difference of the rectangle at (x, y) from a resource bitmap (or a part of it)."""
        picture = screen.read_picture(os.path.join(screen.BITMAPS, "%d.bmp" % picture_id))
        if part:
            px, py, pw, ph = part
            picture, x, y = picture.crop(px, py, pw, ph), x + px, y + py
        return screen.mean_diff(self.image.crop(x, y, picture.width, picture.height), picture)

    def ink(self, x, y, w, h):
        return len(screen.ink_points(self.image, x, y, w, h))

    def diff(self, other, rect, at=None):
        x, y, w, h = rect
        x2, y2 = at or (x, y)
        return screen.mean_diff(self.image.crop(x, y, w, h), other.image.crop(x2, y2, w, h))


class Game:
    """The exe started under Wine; screenshots go to RESULTS as NN-LABEL.png, Wine's output to
    wine.log there. SCALE stretches every wait (a 32-bit build under the emulator). COMMAND starts the
    game in place of Wine's loader (a launcher, which makes its own prefix and Wine's settings); ENV
    then adds to this process's environment, a value None taking that variable away. CLOCK (Unix
    seconds) stops the wall clock the started process reads at that time (wine.fixed_clock)."""

    def __init__(self, exe, results, scale=1.0, cwd=None, env=None, log=None, start_timeout=60, times=None,
                 prefix=wine.PREFIX, command=None, clock=None):
        self.exe, self.results, self.scale, self.prefix = exe, results, scale, prefix
        # The start-up times of every game of a run, one line each, beside the folders of the tests.
        self.times = times or os.path.join(os.path.dirname(results), "start-times.txt")
        self.cwd, self.extra_env = cwd, dict(wine.fixed_clock(exe, clock) if clock is not None else {}, **(env or {}))
        self.log = log or os.path.join(results, "wine.log")
        self.start_timeout = start_timeout
        self.command = command
        self.process = None
        self.window_id = None
        self.step = 0
        self.last_shot = None
        os.makedirs(results, exist_ok=True)

    # -- the process ------------------------------------------------------------------------------
    def launch(self):
        """Starts the program and returns at once: the Unix time of its start. start() also waits for
        the game's window; the bench watches a window itself (bench/window_probe.cpp)."""
        if self.command is None:
            wine.init_prefix(self.prefix)
        # The pointer waits in the screen's corner: Wine passes a click that comes without a move onto
        # a window that appeared under the pointer only some 15 seconds later.
        park_pointer()
        begun = time.time()
        with open(self.log, "a") as log:
            self.process = subprocess.Popen(self.command or [wine.loader_for(self.exe), self.exe],
                                            cwd=self.cwd or os.getcwd(), env=self._environment(),
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        return begun

    def start(self):
        """Starts the game and waits until its window is shown and painted. Returns (shown, painted)
        in seconds from the start, or raises RuntimeError saying what went wrong."""
        if self.find_own_window(any_process=True):
            raise RuntimeError(f"a window titled {TITLE} is already on the display")
        begun = self.launch()
        found = wait.until(self.start_timeout, lambda: self.window() or not self.running(), self.scale, 0.05)
        if not isinstance(found, Window):
            if not self.running():
                raise RuntimeError(f"the game ended before showing its window, exit code "
                                   f"{self.process.returncode} (see {self.log})")
            raise RuntimeError(f"no window titled {TITLE} after {self.start_timeout * self.scale:.0f}s")
        shown = time.time() - begun
        path = self._next_path("start-up")
        painted = wait.until(self.start_timeout, lambda: self._painted_capture(found, begun), self.scale, 0)
        if not painted:
            raise RuntimeError(f"the window was shown but not painted within "
                               f"{self.start_timeout * self.scale:.0f}s: {path}")
        screen.write_png(path, painted[1])
        self.last_shot = Shot(painted[1], path)
        times = (round(shown, 2), round(painted[0], 2))
        with open(self.times, "a") as f:
            f.write(f"{os.path.basename(self.results)} shown={times[0]} painted={times[1]}\n")
        return times

    def _environment(self):
        if self.command is None:
            return wine.environment(self.prefix, **self.extra_env)
        env = dict(os.environ, **self.extra_env)
        return {name: value for name, value in env.items() if value is not None}

    def _painted_capture(self, window, begun):
        image = screen.capture(window.x, window.y, screen.WIDTH, screen.HEIGHT)
        captured = time.time()
        return (captured - begun, image) if screen.is_painted(image) else None

    @property
    def pid(self):
        return self.process.pid if self.process else None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def await_exit(self, seconds):
        """Waits for the game to end by itself; its exit code, or None when it had to be stopped."""
        if wait.until(seconds, lambda: not self.running(), self.scale):
            return self.process.returncode
        self.kill()
        return None

    def kill(self):
        """Stops the game by its process id, if it still runs."""
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # -- the window -------------------------------------------------------------------------------
    def find_own_window(self, any_process=False):
        pid = [] if any_process or not self.process else ["--pid", self.process.pid]
        ids = xdotool("search", "--onlyvisible", *pid, "--name", f"^{TITLE}$").split()
        return ids[0] if ids else None

    def window(self):
        """The game's window and its place on the screen, or None when it is not shown. Only a window
        of the process started here counts (Wine gives its windows the process id)."""
        for attempt in (0, 1):
            if self.window_id is None or attempt:
                self.window_id = self.find_own_window()
                if self.window_id is None:
                    return None
            found = geometry(self.window_id)
            if found:
                return found
        return None

    def _window_or_fail(self):
        window = self.window()
        if window is None:
            raise GameGone("the game window is gone")
        return window

    # -- input ------------------------------------------------------------------------------------
    def on_screen(self, x, y):
        """The screen point of a point in client coordinates."""
        window = self._window_or_fail()
        return window.x + x, window.y + y

    def click(self, x, y, button=1):
        """A real click at client coordinates (button 1 left, 3 right)."""
        xdotool("mousemove", "--sync", *self.on_screen(x, y), "click", button)

    def move(self, x, y):
        xdotool("mousemove", "--sync", *self.on_screen(x, y))

    @staticmethod
    def cell_middle(n):
        x, y, w, h = cell_rect(n)
        return x + w // 2, y + h // 2

    def click_cell(self, n, button=1):
        self.click(*self.cell_middle(n), button)

    def click_button(self, name, button=1):
        x, y, w, h = LAYOUT["button " + name][:4]
        self.click(x + w // 2, y + h // 2, button)

    def press_help(self):
        """The pointer first leaves the help button (Wine passes a click that comes without a move only
        some 15 seconds later), then presses it."""
        x, y, w, h = LAYOUT["button HELP"][:4]
        self.move(x + w // 2, y + h + 20)
        self.click_button("HELP")

    def key(self, *keys):
        xdotool("key", *keys)

    def still(self, seconds, quiet=0.3):
        """Waits until the window's picture has stayed the same for QUIET seconds: the last paintings
        of an answer have reached the screen. True when that came within SECONDS (stretched)."""
        state = {"picture": None, "since": time.monotonic()}

        def unchanged():
            window = self._window_or_fail()
            picture = screen.capture(window.x, window.y, screen.WIDTH, screen.HEIGHT).rgb
            now = time.monotonic()
            if picture != state["picture"]:
                state.update(picture=picture, since=now)
            return now - state["since"] >= quiet

        return bool(wait.until(seconds, unchanged, self.scale, 0.03))

    def wait_origin(self, x, y, seconds):
        return wait.until(seconds, lambda: (lambda w: w and (w.x, w.y) == (x, y))(self.window()), self.scale, 0.05)

    def settle(self):
        """Waits for a sign that the game has handled every input sent before: a click on the plain
        face at the bottom right, then the Right key, which moves the window 2 pixels only once the
        game gets to it; Left puts it back. True when both moves showed."""
        window = self._window_or_fail()
        # A random spot: a click at the very spot of the last one reaches Wine only some 15 s later.
        self.click(700 + random.randrange(90), 485 + random.randrange(50))
        self.key("Right")
        if not self.wait_origin(window.x + 2, window.y, 10):
            return False
        self.key("Left")
        return bool(self.wait_origin(window.x, window.y, 10))

    # -- the screen -------------------------------------------------------------------------------
    def _next_path(self, label):
        self.step += 1
        return os.path.join(self.results, "%02d-%s.png" % (self.step, label))

    def shot(self, label, root=False):
        """A screenshot of the window, kept as NN-LABEL.png (with the whole screen beside it when
        ROOT)."""
        window = self._window_or_fail()
        path = self._next_path(label)
        if root:
            whole = screen.capture_root()
            image = whole.crop(window.x, window.y, screen.WIDTH, screen.HEIGHT)
            screen.write_png(path[:-4] + "-screen.png", whole)
        else:
            image = screen.capture(window.x, window.y, screen.WIDTH, screen.HEIGHT)
        screen.write_png(path, image)
        self.last_shot = Shot(image, path)
        if root:
            self.last_shot.screen_size = (whole.width, whole.height)
        return self.last_shot

    def wait(self, label, seconds, sign):
        """Takes screenshots until SIGN(shot) returns something true; returns that, or None on time
        out. Only the last screenshot is kept (NN-LABEL.png, in last_shot)."""
        path = self._next_path(label)

        def look():
            window = self._window_or_fail()
            image = screen.capture(window.x, window.y, screen.WIDTH, screen.HEIGHT)
            self.last_shot = Shot(image, path)
            return sign(self.last_shot)

        try:
            return wait.until(seconds, look, self.scale)
        finally:
            if self.last_shot is not None and self.last_shot.path == path:
                screen.write_png(path, self.last_shot.image)

    # -- other windows ----------------------------------------------------------------------------
    def other_windows(self):
        """The game's shown windows other than its main one (a menu, a message box)."""
        ids = xdotool("search", "--onlyvisible", "--pid", self.pid).split()
        return [w for w in ids if w != self.window_id]


class GameGone(RuntimeError):
    pass


def shown_windows(title):
    """The ids of shown windows whose title matches TITLE (an extended regular expression)."""
    return xdotool("search", "--onlyvisible", "--name", title).split()


def window_exists(window_id):
    return subprocess.run(["xdotool", "getwindowname", str(window_id)], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def window_painted(window_id, colours=100):
    """The window shows more than COLOURS colours (a help viewer's toolbar and contents show hundreds;
    a window still blank a handful)."""
    window = geometry(window_id)
    if window is None:
        return False
    image = screen.capture(window.x, window.y, window.width, window.height)
    return len({image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3 * 7)}) > colours


def close_window(window_id):
    """A click into the window (on a point where it is on top), then Alt+F4, as a player closes it.
    False when no point of it could be clicked."""
    window = geometry(window_id)
    if window is None:
        return False
    _, x, y, w, h = window
    for px, py in ((1 / 2, 1 / 2), (1 / 8, 1 / 2), (7 / 8, 1 / 2), (1 / 2, 7 / 8)):
        xdotool("mousemove", "--sync", int(x + w * px), int(y + h * py))
        if shell_values("getmouselocation").get("WINDOW") == int(window_id):
            xdotool("click", 1)
            # Alt+F4 goes to Wine's foreground window, the clicked one once Wine has handled the click;
            # nothing outside Wine shows that moment on a bare Xvfb: a pause stands for it.
            time.sleep(0.2)
            xdotool("key", "alt+F4")
            return True
    return False


class Listener:
    """Records everything played into the run's sound server (its sink's monitor) into NAME.raw, with
    NAME.clock beside it (see sound.py), from start() until stop()."""

    def __init__(self, name):
        self.name = name
        self.parec = None
        self.thread = None

    def start(self, seconds=5):
        self.parec = sound.recorder()
        self.thread = threading.Thread(target=sound.keep, args=(self.parec.stdout.fileno(), self.name), daemon=True)
        self.thread.start()
        return wait.until(seconds, lambda: os.path.exists(self.name + ".clock") and os.path.getsize(self.name + ".clock"),
                          1.0, 0.05)

    def stop(self):
        if self.parec and self.parec.poll() is None:
            self.parec.terminate()
            self.parec.wait()
        if self.thread:
            self.thread.join(5)

    def heard(self, since=0.0):
        """Every sound since Unix time SINCE: (onset, cue or "?", ms heard, whole, dropouts)."""
        return sound.heard(self.name, since)

    def ended(self, since, seconds, cue=None, scale=1.0):
        """Waits until a sound came after SINCE and 150 ms of silence followed it (and, with CUE, that
        cue's length has passed since it began). False on time out."""
        return bool(wait.until(seconds, lambda: sound.quiet(self.name, since, 150, cue), scale))

    def playing(self, since, ms, seconds, scale=1.0):
        """Waits until a sound that began after SINCE has sounded MS milliseconds and still does."""
        return bool(wait.until(seconds, lambda: sound.playing(self.name, since, ms), scale, 0.02))
