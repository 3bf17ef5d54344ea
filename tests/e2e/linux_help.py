"""The help button of a game started by the Linux launcher (the Debian package's or install-linux.sh's),
checked as a player sees it: the help's first page in a browser window, its text read from the screen
with OCR (tesseract), in the browser the player chose."""
import os
import signal
import subprocess
import time

from morvandel_drive import wait
from morvandel_drive.game import shown_windows, xdotool

# Words of the first page's first paragraph (help/welcome.htm), as a player reads them.
TEXT = "noughts and crosses with a twist"
# The browser names its window after the page's title.
TITLE = "Welcome to Morvandel"
# The player's choice of browser for web pages, in the home: without a desktop session xdg-open takes
# the first handler of text/html that a mimeapps.list names (BROWSER only after that and mailcap's),
# so the help opens in dillo whichever other browsers the machine has. The launcher must run with
# XDG_CONFIG_HOME unset for HOME/.config to be read.
CHOICE = os.path.join(".config", "mimeapps.list")
BROWSER = "dillo"


def choose_browser(home):
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    with open(os.path.join(home, CHOICE), "w") as f:
        f.write("[Default Applications]\ntext/html=dillo.desktop\n")


def program_of(pid):
    """The name of the program a process runs (its file, whatever name started it: x-www-browser is
    a link to a browser)."""
    try:
        return os.path.basename(os.readlink(f"/proc/{pid}/exe"))
    except (OSError, ValueError):
        return None


def read_page(game, windows=1):
    """Presses the help button and waits until WINDOWS browser windows show the help's first page;
    the newest one must be the chosen browser's and hold the page's words (read with OCR). Returns a
    line saying what was seen; fails with what the screen showed."""
    game.press_help()
    begun = time.monotonic()
    if not wait.until(20, lambda: len(shown_windows(TITLE)) >= windows, game.scale, 0.2):
        shot = game.shot("help-missing", root=True)
        raise AssertionError(f"no window showing the help ({TITLE}...) {20 * game.scale:.0f}s after the help "
                             f"button: {shot.path[:-4]}-screen.png")
    window = shown_windows(TITLE)[-1]
    name, shown = xdotool("getwindowname", window).strip(), time.monotonic() - begun
    program = program_of(xdotool("getwindowpid", window).strip())
    assert program == BROWSER, f"the help opened in another browser ({program}) than the player's ({BROWSER}): {name}"
    # The page is drawn once the window is there; OCR reads it until its text shows (5 s at most).
    # Sparse-text mode finds the paragraph among the browser's buttons; one thread is much faster
    # than several on a busy machine.
    game.step += 1
    path = os.path.join(game.results, "%02d-help-page.png" % game.step)
    read = {"text": ""}

    def page_read():
        if subprocess.run(["import", "-window", window, path], stderr=subprocess.DEVNULL).returncode:
            return False
        result = subprocess.run(["tesseract", path, "-", "--psm", "11"], capture_output=True, text=True,
                                env=dict(os.environ, OMP_THREAD_LIMIT="1"))
        read["text"] = " ".join(result.stdout.split())
        return TEXT in read["text"].lower()

    assert wait.until(5, page_read, game.scale, 0.3), f"the help window does not show '{TEXT}': {path} " \
                                                       f"(read: {read['text'][:300]})"
    # What the player sees: the whole screen, the game beside the browser.
    subprocess.run(["import", "-window", "root", path[:-4] + "-screen.png"], stderr=subprocess.DEVNULL)
    return f"{name} after {shown:.1f}s, read '{TEXT}' ({path})"


def opener_groups(opener):
    """The process groups of the running open-help programs at the path OPENER. winebrowser starts
    open-help in a session of its own, which the browser (and dillo's helper daemon) share."""
    groups = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f, open(f"/proc/{pid}/cmdline", "rb") as g:
                if f.read().strip() == "open-help" and opener in g.read().decode(errors="replace").split("\0"):
                    groups.add(os.getpgid(int(pid)))
        except OSError:
            pass
    return groups


def close_browsers(opener):
    """Ends the browsers that OPENER started (by their process groups)."""
    for group in opener_groups(opener):
        try:
            os.killpg(group, signal.SIGTERM)
        except OSError:
            pass
