"""The game's process seen from outside by morvandel_probe.exe (built beside the exe's build, run in
the same Wine prefix): its figures, its message boxes (and their buttons, clicked with the real
mouse) and whether its window is minimised."""
import os
import subprocess

from morvandel_drive import wait, wine
from morvandel_drive.game import shown_windows, window_exists, xdotool


def probe_path(exe):
    return os.environ.get("MORVANDEL_PROBE") or os.path.join(os.path.dirname(os.path.dirname(exe)), "tests", "soak",
                                                             "morvandel_probe.exe")


class Probe:
    def __init__(self, path, game):
        self.path, self.game = path, game

    def run(self, *args):
        """The probe's lines on the game's window; AssertionError when it found no such window."""
        done = subprocess.run([wine.loader_for(self.path), self.path, self.game.window_id, *args],
                              env=wine.environment(self.game.prefix), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        text = done.stdout.decode("cp1252").replace("\r", "")
        assert done.returncode == 0, f"the probe failed ({done.returncode}): {done.stderr.decode('cp1252', 'replace')}"
        return text

    def figures(self):
        """gdi, windows, private, ... as numbers, with Linux's view of the Wine process beside them:
        its anonymous resident memory (KiB) and its threads. Every figure must be there."""
        figures = dict(pair.split("=", 1) for pair in self.run().split())
        with open(f"/proc/{self.game.pid}/status") as f:
            status = dict(line.split(":", 1) for line in f if ":" in line)
        figures["rss_anon_kib"] = status["RssAnon"].split()[0]
        figures["threads"] = status["Threads"].strip()
        for key in ("gdi", "windows", "private", "rss_anon_kib"):
            assert figures.get(key, "").isdigit(), f"no figure {key}: {figures}"
        return {k: int(v) if v.isdigit() else v for k, v in figures.items()}

    def box(self, title):
        """A top-level window of the game titled TITLE: its text, owner, buttons (label: x y w h on the
        screen) and rectangle."""
        box = {"text": [], "buttons": {}}
        for line in self.run("box", title).splitlines():
            key, _, value = line.partition("=")
            if key == "text":
                box["text"].append(value)
            elif key == "button":
                label, _, rect = value.partition("\t")
                box["buttons"][label] = tuple(map(int, rect.split()))
            else:
                box[key] = value
        box["text"] = "\n".join(box["text"])
        return box

    def expect_box(self, title, text):
        """The game's message box TITLE shows TEXT, has no owner and one button, OK."""
        box = self.box(title)
        assert (box["text"], box["owner"], list(box["buttons"])) == (text, "none", ["OK"]), box
        return box

    def press_box_button(self, title, label):
        """Clicks LABEL of the game's window TITLE with the real mouse; the window must go."""
        ids = shown_windows("^%s$" % title.replace("+", "\\+"))
        assert ids, f"no window {title!r}"
        x, y, w, h = self.box(title)["buttons"][label]
        xdotool("mousemove", "--sync", x + w // 2, y + h // 2, "click", 1)
        assert wait.until(10, lambda: not window_exists(ids[0]), self.game.scale), f"{title!r} still there 10s after {label}"

    def iconic(self):
        return self.run("iconic").strip()

    def restore(self):
        return self.run("restore").strip()
