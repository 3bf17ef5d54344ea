#!/usr/bin/python3
"""Plays the scripted session of same_game.py in the Windows program under Wine, its clock fixed
(libfaketime), on the current X display with real input (xdotool), and writes what the screen
showed: OUT/readings.json and OUT/SHOT.png. Run by the browser layer through tools/wine/with-xvfb.sh:

    tools/wine/with-xvfb.sh /usr/bin/python3 tests/web/windows_game.py EXE OUT
"""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.realpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "drive"))
sys.path.insert(0, HERE)

import same_game  # noqa: E402
from morvandel_drive import wait  # noqa: E402
import screen  # noqa: E402

TITLE = "MORVANDEL_plus"
FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
CLOCK = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(same_game.FIXED_CLOCK))
WAIT = float(os.environ.get("MORVANDEL_WAIT_SCALE", "1"))


def wait_for(check, what, seconds=5.0):
    return wait.wait_for(check, what, seconds, WAIT)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], stdout=subprocess.PIPE, text=True).stdout


class WindowsGame:
    def __init__(self, exe, out):
        self.out = out
        xdotool("mousemove", "--sync", 0, 0)  # a window that appears under the pointer takes clicks late
        env = dict(os.environ, LD_PRELOAD=FAKETIME, FAKETIME=CLOCK, TZ="UTC", FAKETIME_DONT_FAKE_MONOTONIC="1")
        self.log = open(os.path.join(out, "wine.log"), "w")
        self.process = subprocess.Popen([os.path.join(ROOT, "tools", "wine", "run.sh"), exe], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = wait_for(self.find, "the game's window", 60)
        wait_for(lambda: screen.is_painted(self.capture()), "the painted window", 60)

    def find(self):
        found = xdotool("search", "--onlyvisible", "--pid", self.process.pid, "--name", f"^{TITLE}$").split()
        return found[0] if found else None

    def origin(self):
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.window).split())
        return int(geometry["X"]), int(geometry["Y"])

    def capture(self):
        x, y = self.origin()
        return screen.capture(x, y, screen.WIDTH, screen.HEIGHT)

    def click_at(self, fx, fy, button=1):
        x, y = self.origin()
        # The pointer comes from elsewhere: Wine takes a click without a move at the last spot late.
        xdotool("mousemove", "--sync", x + 790, y + 530)
        xdotool("mousemove", "--sync", x + fx, y + fy, "click", button)

    def click_cell(self, n, button=1):
        x, y, w, h = screen.cell_rect(n)
        self.click_at(x + w // 2, y + h // 2, button)

    def right_click(self):
        self.click_cell(18, 3)

    def press(self, name):
        x, y, w, h = screen.LAYOUT["button " + name][:4]
        self.click_at(x + w // 2, y + h // 2)

    def settle(self):
        """The Right key moves the window 2 pixels once the game has handled every earlier input."""
        x, y = self.origin()
        for key, place in (("Right", (x + 2, y)), ("Left", (x, y))):
            xdotool("key", key)
            wait_for(lambda: self.origin() == place, f"the window moved by {key}: inputs handled")

    def read(self, shot=None):
        shot = shot or self.capture()
        states = {n: screen.cell_state(shot, n, 3)[0] for n in range(1, 26)}
        board = "".join({"X": "X", "O": "O", "empty": "."}.get(states[n], "?") for n in range(1, 26))
        status = screen.read_status_over_marks(shot, states)[0]
        return board, status, " ".join(screen.read_score(shot, *box) for box in screen.SCORE_BOXES)

    def wait_answer(self, before, cell):
        wait_for(lambda: same_game.answered(before, cell, *self.read()[:2]), f"the answer to a click on {cell}")

    def shot(self, name):
        path = os.path.join(self.out, name + ".png")
        screen.write_png(path, self.capture())
        return path

    def exit(self):
        self.press("EXIT_GAME")
        try:
            return self.process.wait(10 * WAIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return "still running 10 s after Exit Game"


def main(exe, out):
    os.makedirs(out, exist_ok=True)
    game = WindowsGame(exe, out)
    try:
        readings, shots = same_game.play(game)
    finally:
        ended = game.exit()
    with open(os.path.join(out, "readings.json"), "w") as f:
        json.dump({"readings": readings, "shots": shots, "exit": ended}, f, indent=1)


if __name__ == "__main__":
    main(*sys.argv[1:3])
