"""The Linux install script, used as a player would, into a folder whose name has "&", "$(...)" and
quotes: it puts the game, its help, a launcher, a menu entry and the icons under a prefix; the menu
entry's command (read by the desktop-entry rules) starts the game under Wine and runs nothing that the
folder's name spells; the help button shows the help's first page in a browser (read from the
screen), and a second press another window of it; the uninstall removes exactly what the install
wrote and leaves the player's Wine prefix and files."""
import os
import shutil
import subprocess
import types

import pytest

import linux_help
from morvandel_drive import ROOT, wine

pytestmark = pytest.mark.only_64

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def exec_arguments(desktop):
    """The menu entry's command split into its arguments by the desktop-entry rules: the string
    escapes first, then the quoting of arguments, then %% for %."""
    with open(desktop, encoding="utf-8") as f:
        value = next(line for line in f if line.startswith("Exec="))[5:].rstrip("\n")
    unescaped, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in ESCAPES:
            unescaped, i = unescaped + ESCAPES[value[i + 1]], i + 2
        else:
            unescaped, i = unescaped + value[i], i + 1
    args, word, quoted, i = [], None, False, 0
    while i < len(unescaped):
        c = unescaped[i]
        if quoted and c == "\\" and unescaped[i + 1:i + 2] in ('"', "`", "$", "\\"):
            word, i = word + unescaped[i + 1], i + 1
        elif c == '"':
            quoted, word = not quoted, word or ""
        elif c == " " and not quoted:
            if word is not None:
                args.append(word)
            word = None
        else:
            word = (word or "") + c
        i += 1
    return [a.replace("%%", "%") for a in args + ([word] if word is not None else [])]


@pytest.fixture(scope="module")
def place(session_services, results_dir):
    """The install's folders (under the module's results) and, at the end, no browser or Wine left."""
    folder = os.path.join(results_dir, "a&b $(touch x) 'c'")
    prefix = os.path.join(folder, "local")
    p = types.SimpleNamespace(
        results=results_dir, folder=folder, prefix=prefix, data=os.path.join(prefix, "lib", "morvandel-plus"),
        launcher=os.path.join(prefix, "bin", "morvandel-plus"),
        desktop=os.path.join(prefix, "share", "applications", "morvandel-plus.desktop"),
        # The launcher keeps its Wine prefix under $XDG_DATA_HOME/morvandel-plus.
        wine_prefix=os.path.join(prefix, "share", "morvandel-plus", "wineprefix"),
        # The player's home and the folder commands run in: a stray file would show there.
        home=os.path.join(results_dir, "home"), cwd=os.path.join(results_dir, "cwd"), installed=[])
    p.env = dict(os.environ, PREFIX=prefix, XDG_DATA_HOME=os.path.join(prefix, "share"))
    for path in (p.home, p.cwd):
        os.makedirs(path, exist_ok=True)
    linux_help.choose_browser(p.home)
    yield p
    linux_help.close_browsers(os.path.join(p.data, "open-help"))
    if os.path.isdir(p.wine_prefix):
        wine.stop_prefix(p.wine_prefix)


def run_logged(command, place, log, **kwargs):
    with open(os.path.join(place.results, log), "a") as out:
        return subprocess.run(command, env=place.env, stdout=out, stderr=subprocess.STDOUT, **kwargs).returncode


def test_the_install_script_installs_for_the_user_into_an_awkward_folder(place):
    assert run_logged(["bash", os.path.join(ROOT, "tools", "player", "install-linux.sh")], place, "install.log", cwd=place.cwd) == 0, \
        f"the install script failed (see {place.results}/install.log)"
    place.installed[:] = sorted(os.path.join(d, f) for d, _, files in os.walk(place.prefix) for f in files)
    assert os.access(place.launcher, os.X_OK), f"no launcher at {place.launcher}"
    validate = subprocess.run(["desktop-file-validate", place.desktop], capture_output=True, text=True)
    assert validate.returncode == 0, f"desktop-file-validate rejects the menu entry: {validate.stdout}{validate.stderr}"
    assert exec_arguments(place.desktop) == [place.launcher]
    missing = [s for s in ICON_SIZES if not os.path.isfile(
        os.path.join(place.prefix, "share", "icons", "hicolor", f"{s}x{s}", "apps", "morvandel-plus.png"))]
    assert not missing, f"no icons of the sizes {missing}"
    assert os.path.isfile(os.path.join(place.data, "help", "welcome.htm")), "no help pages"
    assert os.access(os.path.join(place.data, "open-help"), os.X_OK), "no open-help"


@pytest.fixture(scope="module")
def game(place, start_game):
    """The menu entry's command, for the player of the home. The launcher makes its own Wine prefix on
    first use; it is seeded from the project's to save time (its mark names no settings, so the
    launcher adds them, as to a prefix of an older launcher)."""
    wine.init_prefix()
    shutil.copytree(wine.PREFIX, place.wine_prefix, symlinks=True)
    return start_game(command=exec_arguments(place.desktop), cwd=place.cwd,
                      env={"HOME": place.home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": place.env["XDG_DATA_HOME"]})


def test_the_menu_entrys_command_starts_the_game(game, place):
    with open(game.log) as f:
        assert "updating the settings" in f.read(), "the launcher did not add its settings to the seeded prefix"


@pytest.mark.parametrize("windows", [1, 2], ids=["first press shows the first page", "second press shows it again"])
def test_the_help_button_shows_the_helps_first_page(game, windows):
    # Nothing on Linux tells the game that the help is open: each press opens a window of it.
    print(linux_help.read_page(game, windows))


def test_exit_game_ends_the_program_with_code_0(game, place):
    linux_help.close_browsers(os.path.join(place.data, "open-help"))
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None
    wine.stop_prefix(place.wine_prefix)


def test_nothing_ran_from_the_folders_name(place):
    # Inside those folders only: a clone that is itself named x holds no stray file.
    stray = [os.path.join(d, "x") for d in (place.cwd, place.home, place.results, place.folder, ROOT)
             if os.path.lexists(os.path.join(d, "x"))]
    assert not stray, f"a file made by the folder's $(touch x): {stray}"


def test_the_uninstall_removes_what_the_install_wrote_and_only_that(place):
    assert place.installed, "nothing was installed"
    mine = [os.path.join(place.data, "my-notes.txt"), os.path.join(place.prefix, "bin", "my-tool"),
            os.path.join(place.prefix, "share", "icons", "hicolor", "48x48", "apps", "other.png")]
    for path in mine:
        with open(path, "w") as f:
            f.write("mine\n")
    assert run_logged(["bash", os.path.join(ROOT, "tools", "player", "install-linux.sh"), "--uninstall"], place,
                      "uninstall.log") == 0, f"the uninstall failed (see {place.results}/uninstall.log)"
    assert [p for p in place.installed if os.path.lexists(p)] == [], "the uninstall left files the install wrote"
    assert [p for p in mine if not os.path.isfile(p)] == [], "the uninstall removed the player's files"
    assert os.path.isfile(os.path.join(place.wine_prefix, ".morvandel-ready")), "the uninstall removed the Wine prefix"
    with open(os.path.join(place.results, "uninstall.log")) as f:
        assert place.wine_prefix in f.read(), "the uninstall does not say where the Wine prefix is"
