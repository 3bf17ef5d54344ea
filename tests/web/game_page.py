"""The game's page in headless Chromium, driven and read as a player meets it: real pointer, touch and
key input through WebDriver (and Chromium's DevTools protocol for touch and the clock), read from the
DOM the page documents in web/README.md and from screenshots of the face."""
import functools
import http.server
import io
import os
import subprocess
import threading
import time

import cues
import seen_face
from morvandel_drive import screen, sound, wait  # screen: the layout printed from the game's code, pictures
from PIL import Image as PilImage
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

CHROMIUM_FLAGS = ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--force-device-scale-factor=1", "--hide-scrollbars")
WAIT = float(os.environ.get("MORVANDEL_WAIT_SCALE", "1"))

BUTTONS = {name.split()[1]: numbers for name, numbers in screen.LAYOUT.items() if name.startswith("button ")}
SCORE_BOXES = ("ONE", "TWO", "COMPUTER", "DRAWS")
TEXTS = screen.TEXTS  # the status line's texts by name, printed from the game's code
EMPTY = "." * 25  # a board: the 25 cells as X, O or '.'


def put(board, cell, mark):
    return board[:cell - 1] + mark + board[cell:]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".mjs": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class SlowHandler(QuietHandler):
    """Answers the paths of `slow` after their delays (seconds), as a slow network would."""
    slow = {}

    def do_GET(self):
        time.sleep(self.slow.get(self.path, 0))
        super().do_GET()


def serve_folder(folder, slow=None):
    """FOLDER served on 127.0.0.1 by a thread, with the delays of `slow` ({path: seconds}):
    (its URL, the server)."""
    handler = type("Handler", (SlowHandler,), {"slow": slow}) if slow else QuietHandler
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_port}/", server


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + (f"--user-data-dir={profile}",):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def sound_first(pid, niceness=-10):
    """The sound's path (the server, the recorder, the browser while its sound is recorded) ahead of a
    busy machine's other work: a cue that reaches the sink late comes broken up, stalled or replayed.
    Root only; elsewhere as it is."""
    try:
        os.setpriority(os.PRIO_PROCESS, pid, niceness)
    except (PermissionError, ProcessLookupError):
        pass


def descendants(pid):
    """The processes started by PID, and theirs (from /proc)."""
    children = {}
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            children.setdefault(parent, []).append(int(entry))
        except (ValueError, OSError, IndexError):
            continue
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def wait_for(check, what, seconds=5.0, interval=0.02):
    """Polls `check` until it gives a true value, which is returned; fails naming `what` and the last
    value after `seconds` (stretched by MORVANDEL_WAIT_SCALE)."""
    return wait.wait_for(check, what, seconds, WAIT, interval)


def cell_middle(n):
    x, y, w, h = screen.cell_rect(n)
    return x + w // 2, y + h // 2


def button_middle(name):
    x, y, w, h = BUTTONS[name][:4]
    return x + w // 2, y + h // 2


def only_new_tab(driver):
    """Opens a new tab in DRIVER and closes every other one (the help window too)."""
    driver.switch_to.new_window("tab")
    keep = driver.current_window_handle
    for handle in driver.window_handles:
        if handle != keep:
            driver.switch_to.window(handle)
            driver.close()
    driver.switch_to.window(keep)


class GamePage:
    """One loaded page in its own tab."""

    def __init__(self, driver, results):
        self.driver = driver
        self.results = results
        self.shots = 0

    @classmethod
    def fresh(cls, driver, url, width, height, results, before_load=None):
        """A new tab (every other one closed, the help window too) of WIDTHxHEIGHT CSS pixels,
        `before_load` (a script) run before the page's own, the page loaded and painted."""
        only_new_tab(driver)
        page = cls(driver, results)
        page.resize(width, height)
        if before_load:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        driver.get(url)
        page.wait_painted()
        return page

    def resize(self, width, height, touch=False):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 1})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_painted(self):
        wait_for(lambda: self.js("""
            const face = document.querySelector('#face img[data-picture="40"]');
            return !!face && face.complete && face.naturalWidth === 800 && !document.getElementById('face').hidden &&
                   document.querySelector('[data-control="status_line"]') !== null;"""),
                 "the face painted", 20)
        self.next_frame()

    def next_frame(self):
        """Returns once the browser has produced two more frames (all changes so far are painted)."""
        self.driver.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    # -- where things are --------------------------------------------------------------------------
    def face_rect(self):
        """The face's place in the viewport: left, top, scale (CSS pixels per face pixel)."""
        r = self.js("const r = document.getElementById('face').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];")
        return r[0], r[1], r[2] / screen.WIDTH

    def to_viewport(self, fx, fy):
        left, top, scale = self.face_rect()
        return round(left + fx * scale), round(top + fy * scale)

    # -- input ---------------------------------------------------------------------------------------
    def click_at(self, fx, fy, button="left"):
        """A press and release of a mouse button at face pixel (fx, fy), sent as the browser's own
        input (DevTools' Input domain, which WebDriver's actions use too, without their waits)."""
        x, y = self.to_viewport(fx, fy)
        held = {"left": 1, "right": 2}[button]
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", held), ("mouseReleased", 0)):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": button if kind != "mouseMoved" else "none",
                "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0})

    def click_cell(self, n, button="left"):
        self.click_at(*cell_middle(n), button)

    def right_click(self):
        self.click_cell(18, "right")

    def press(self, name):
        """A click on picture button NAME (the names of layout.txt: NEW_GAME, HUMAN, ...)."""
        self.click_at(*button_middle(name))

    def tap_at(self, fx, fy):
        """A one-finger tap at face pixel (fx, fy), as a touch screen sends it."""
        x, y = self.to_viewport(fx, fy)
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def key(self, name):
        """A key press (name as DevTools' Input.dispatchKeyEvent knows it: ArrowLeft, Enter, a, " ");
        a key that types a character sends it too, as a keyboard does (Enter and Space press a
        focused button only so)."""
        codes = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "Enter": 13, "Escape": 27,
                 "F5": 116, "a": 65, "Tab": 9, " ": 32}
        texts = {"Enter": "\r", " ": " ", "a": "a"}
        code = {" ": "Space"}.get(name, name if len(name) > 1 else "Key" + name.upper())
        for kind in ("keyDown" if name in texts else "rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": name, "code": code, "windowsVirtualKeyCode": codes[name],
                **({"text": texts[name]} if kind == "keyDown" else {})})

    def settle(self):
        """Waits until the page has handled every input sent before: input is handled in order, and
        the Right key moves the face 2 pixels only once the page gets to it (Left puts it back)."""
        left, top, _ = self.face_rect()
        for key, x in (("ArrowRight", left + 2), ("ArrowLeft", left)):
            self.key(key)
            wait_for(lambda: abs(self.face_rect()[0] - x) < 0.01, f"the face at x={x} after {key}: inputs handled")

    # -- reading -------------------------------------------------------------------------------------
    def board(self):
        """The 25 cells as X, O or '.' (the mark each cell shows)."""
        return self.js("""let s = '';
            for (let n = 1; n <= 25; n++) {
                const m = document.querySelector(`[data-cell="${n}"]`).getAttribute('data-mark');
                s += m === 'X' || m === 'O' ? m : '.';
            } return s;""")

    def status(self):
        return self.js("return document.querySelector('[data-control=\"status_line\"]').textContent;")

    def scores(self):
        """The four score boxes, player one, player two, computer, draws, as ints."""
        return tuple(int(self.js(f"return document.querySelector('[data-score=\"{n}\"]').textContent;"))
                     for n in SCORE_BOXES)

    def state(self):
        return self.board(), self.status(), self.scores()

    def boxes(self):
        """The message boxes showing, each as (title, text), the latest last."""
        return [tuple(b) for b in self.js("""return [...document.querySelectorAll('dialog[data-box]')].filter((d) => d.open)
            .map((d) => [d.querySelector('[data-box-title]').textContent, d.querySelector('[data-box-text]').textContent]);""")]

    def box(self):
        """The latest message box showing as (title, text), or None."""
        boxes = self.boxes()
        return boxes[-1] if boxes else None

    def close_box(self):
        """OK on the latest box."""
        count = len(self.boxes())
        self.driver.find_elements(By.CSS_SELECTOR, "dialog[data-box][open] button[data-box-ok]")[-1].click()
        wait_for(lambda: len(self.boxes()) == count - 1, "the box closed")

    def shown(self, selector):
        """Whether the element is rendered (not hidden, has a box)."""
        return self.js("const e = document.querySelector(arguments[0]);"
                       "return !!e && !e.hidden && e.getClientRects().length > 0;", selector)

    def wake_audio(self):
        """The page's sound running for a while: the keys of settle() are the player's first input,
        which resumes it; the first moments of a sound stream may come out altered."""
        self.settle()
        clock = "return globalThis.morvandel.audio.context.currentTime"
        begun = wait_for(lambda: self.js(clock), "the page's sound running")
        wait_for(lambda: self.js(clock) > begun + 0.3, "the page's sound running for 0.3 s")

    def cues_started(self):
        return self.js("return globalThis.morvandel.audio.played.slice();")

    def check_face(self, board, status, sound=True, held=None, label="face"):
        """The whole face as a player sees it (a screenshot at scale 1, seen_face.py) is the face of
        this state: every cell's picture, the buttons' (HELD's pressed), the speaker, the status text
        in place and colour over the marks, the score boxes' ink, the face picture elsewhere."""
        found = seen_face.differences(self.shot(label), seen_face.expected(board, status, sound, held))
        assert not found, f"the face after {label} ({self.results}/{self.shots:02d}-{label}.png): {found}"

    def hold(self, fx, fy, finger=False):
        """A mouse button (or a finger) pressed at face pixel (fx, fy) and kept down."""
        x, y = self.to_viewport(fx, fy)
        if finger:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            return
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1)):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left" if buttons else "none", "buttons": buttons,
                "clickCount": buttons})

    def let_go_at(self, fx, fy, finger=False):
        """The held mouse button (or finger) moved to face pixel (fx, fy) and released there."""
        x, y = self.to_viewport(fx, fy)
        if finger:
            for kind, points in (("touchMove", [{"x": x, "y": y}]), ("touchEnd", [])):
                self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            return
        for kind, buttons in (("mouseMoved", 1), ("mouseReleased", 0)):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons, "clickCount": 1})

    def shot(self, label):
        """A screenshot of the face (800x544 at scale 1) as screen.Image, also saved as NN-LABEL.png."""
        png = self.driver.find_element(By.ID, "face").screenshot_as_png
        self.shots += 1
        with open(os.path.join(self.results, f"{self.shots:02d}-{label}.png"), "wb") as f:
            f.write(png)
        picture = PilImage.open(io.BytesIO(png)).convert("RGB")
        return screen.Image(picture.width, picture.height, picture.tobytes())

    def viewport_shot(self, label):
        png = self.driver.get_screenshot_as_png()
        self.shots += 1
        with open(os.path.join(self.results, f"{self.shots:02d}-{label}.png"), "wb") as f:
            f.write(png)
        picture = PilImage.open(io.BytesIO(png)).convert("RGB")
        return screen.Image(picture.width, picture.height, picture.tobytes())


class Recorder:
    """The sink recorded into NAME.raw/.clock by tools/drive/morvandel_drive/sound.py while the block runs, the
    processes of `first` (the browser's) ahead of other work meanwhile (sound_first)."""

    def __init__(self, name, first=()):
        self.name = name
        self.first = list(first)

    def __enter__(self):
        for pid in self.first:
            sound_first(pid)
        self.process = subprocess.Popen(["/usr/bin/python3", sound.__file__, "record", self.name],
                                        preexec_fn=lambda: sound_first(0))  # parec too
        wait_for(lambda: os.path.exists(self.name + ".clock") and os.path.getsize(self.name + ".clock") > 0,
                 "the recorder to take sound from the server")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()
        for pid in self.first:
            sound_first(pid, 0)

    def heard(self, since=0.0):
        """(onset, cue, whole) of every sound since Unix time `since` (cues.py)."""
        return cues.heard(self.name, since)

    def wait_quiet(self, since, cue=None, ms=150, what="a sound"):
        """Waits until a sound came after `since` and has ended (`ms` of silence, and the length of
        `cue`'s wave since it began)."""
        wait_for(lambda: sound.quiet(self.name, since, ms, cue), f"{what} after {since:.3f} to sound and end", 10, 0.1)
