"""The Debian package, as a Linux player meets it: apt-get installs it with its dependencies; a first
start interrupted with Ctrl-C while Wine is being set up says so and leaves no finished prefix; the
menu entry's command then starts the game for a new player (a home of its own), making the player's
Wine prefix; a game can be played, the help button shows the help's first page in a browser (read
from the screen), Exit Game ends it with code 0; the player's home holds nothing of Wine's outside the
game's folder; purging the package removes every file it installed and leaves the home alone.
It installs on this machine: it needs root (or sudo without a password) and the package not installed,
and one run at a time (a claim that a second run cannot take). A run that stops half way still purges
what it installed."""
import fcntl
import glob
import os
import re
import shutil
import signal
import subprocess
import types

import pytest

import linux_help
from morvandel_drive import wait, wine

pytestmark = pytest.mark.only_64

PACKAGE = "morvandel-plus"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
OPENER = f"/usr/lib/{PACKAGE}/open-help"
# Debian's PATH for a player's session (/usr/games included).
PLAYER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
# Another file only for the tests of the claim itself.
CLAIM = os.environ.get("DEB_PACKAGE_CLAIM_FILE", "/tmp/morvandel-plus-package-test.lock")
# What the player's home may hold besides the game's folder: the sound system's note (as for any
# program that plays sound), the settings of the browser that showed the help (dillo's), and the
# player's own choice of that browser.
HOME_ALLOWED = (f".local/share/{PACKAGE}", ".config/pulse", ".dillo", ".fltk", linux_help.CHOICE)


def status():
    """dpkg's state of the package: "ii " installed, "un " or nothing unknown."""
    return subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", PACKAGE], capture_output=True, text=True).stdout


def installed():
    return status().startswith("ii")


@pytest.fixture(scope="module")
def package(exe, results_dir):
    """The claim on this machine's package tests, the package and the player; at the end the
    player's Wine stopped and the package purged if this run installed it."""
    os.makedirs(results_dir, exist_ok=True)
    # Opened close-on-exec: neither the game nor Wine (whose server outlives the run) holds it.
    claim = open(CLAIM, "a")
    home = os.path.join(results_dir, "home")
    p = types.SimpleNamespace(
        results=results_dir, claim=claim, home=home, installed_here=False, files=[],
        prefix=os.path.join(home, ".local", "share", PACKAGE, "wineprefix"),
        deb=next(iter(glob.glob(os.path.join(os.path.dirname(exe), "..", "packages", f"{PACKAGE}_*_amd64.deb"))), None),
        sudo=[] if os.getuid() == 0 else ["sudo", "-n"])
    yield p
    linux_help.close_browsers(OPENER)
    if os.path.isdir(p.prefix):
        wine.stop_prefix(p.prefix)
    if p.installed_here and installed():
        apt(p, "purge", PACKAGE)
    shutil.rmtree(home, ignore_errors=True)
    claim.close()


def apt(package, *args):
    with open(os.path.join(package.results, "apt.log"), "a") as log:
        return subprocess.run([*package.sudo, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-y", "-q",
                               "-o", "DPkg::Lock::Timeout=300", *args], stdout=log, stderr=subprocess.STDOUT).returncode


def test_apt_get_installs_the_package(package, exe):
    try:
        fcntl.flock(package.claim, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        pytest.fail(f"another run is testing the package on this machine (it holds {CLAIM})")
    assert package.deb, "no .deb in the build's packages folder (cmake --build --preset win64 --target deb)"
    assert not installed(), f"{PACKAGE} is already installed on this machine; remove it first (apt-get purge {PACKAGE})"
    assert not package.sudo or subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0, \
        "installing a package needs root or sudo without a password"
    package.installed_here = True
    # Another package may not be removed to make room.
    assert apt(package, "install", "--no-remove", os.path.abspath(package.deb)) == 0, \
        f"apt-get install failed (see {package.results}/apt.log)"
    assert installed(), f"{PACKAGE} is not installed after apt-get install"
    package.files[:] = subprocess.run(["dpkg", "-L", PACKAGE], capture_output=True, text=True).stdout.splitlines()
    needed = [f"/usr/games/{PACKAGE}", f"/usr/share/applications/{PACKAGE}.desktop", f"/usr/share/man/man6/{PACKAGE}.6.gz",
              f"/usr/lib/{PACKAGE}/morvandel-help.chm"]
    needed += [f"/usr/share/icons/hicolor/{s}x{s}/apps/{PACKAGE}.png" for s in ICON_SIZES]
    assert [f for f in needed if not os.path.isfile(f)] == [], "missing from the installed package"
    with open(exe, "rb") as built, open(f"/usr/lib/{PACKAGE}/morvandel.exe", "rb") as there:
        assert built.read() == there.read(), "the installed game is not the build's"


@pytest.fixture(scope="module")
def player(package):
    """How the menu entry's command runs for the new player: its command line and environment.
    Only a package this run installed is played: another run's install is not ours to remove."""
    if not (package.installed_here and installed()):
        pytest.fail("the package was not installed by this run")
    with open(f"/usr/share/applications/{PACKAGE}.desktop") as f:
        command = next(line[5:].strip() for line in f if line.startswith("Exec="))
    os.makedirs(package.home, exist_ok=True)
    linux_help.choose_browser(package.home)
    return types.SimpleNamespace(command=["sh", "-c", f"exec {command}"],
                                 env={"HOME": package.home, "PATH": PLAYER_PATH, "XDG_DATA_HOME": None,
                                      "XDG_CONFIG_HOME": None, "WINEPREFIX": None})


def test_a_first_start_interrupted_with_ctrl_c_says_so_and_leaves_no_finished_prefix(package, player, wait_scale):
    log = os.path.join(package.results, "launcher-interrupted.log")
    env = {k: v for k, v in dict(os.environ, **player.env).items() if v is not None}
    # A process group of its own taking SIGINT, as a command started from a terminal.
    with open(log, "w") as out:
        launcher = subprocess.Popen(player.command, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                    process_group=0)
    try:
        wait.until(60, lambda: launcher.poll() is not None or (
            os.path.isdir(os.path.join(package.prefix, "drive_c")) and wine.wineserver_pid(package.prefix)), wait_scale)
        assert launcher.poll() is None, f"the launcher ended before Wine made the prefix (see {log})"
        server = wine.wineserver_pid(package.prefix)
        assert server, f"no Wine server for a new prefix in {60 * wait_scale:.0f}s (see {log})"
        os.killpg(launcher.pid, signal.SIGINT)
        assert wait.until(60, lambda: launcher.poll() is not None, wait_scale), "the launcher still runs after Ctrl-C"
    finally:
        if launcher.poll() is None:
            os.killpg(launcher.pid, signal.SIGKILL)
    with open(log) as f:
        said = f.read()
    assert "first start was interrupted" in said, f"the launcher did not say that the first start was interrupted: {said}"
    assert not os.path.exists(os.path.join(package.prefix, ".morvandel-ready")), "a mark file in the interrupted prefix"
    # A server caught before it listened has no client left and ends after Wine's 3 s linger.
    assert wait.until(10, lambda: not os.path.exists(f"/proc/{server}"), wait_scale), \
        f"Wine's server for the interrupted prefix still runs (pid {server})"


@pytest.fixture(scope="module")
def game(package, player, start_game):
    """The start after the interrupted one: the first start makes the Wine prefix, which takes longer
    than starting the game (a minute on a quiet machine, over ten on one loaded to 25)."""
    return start_game(command=player.command, env=player.env, log=os.path.join(package.results, "launcher.log"),
                      start_timeout=float(os.environ.get("E2E_FIRST_START_TIMEOUT", 1200)))


def test_the_menu_entry_starts_the_game_and_the_first_start_makes_the_prefix(game, package):
    with open(game.log) as f:
        assert f"first start: setting up Wine in {package.prefix}" in f.read(), "the launcher did not say that it sets Wine up"
    assert os.path.isfile(os.path.join(package.prefix, ".morvandel-ready")), f"no finished Wine prefix at {package.prefix}"


def test_a_right_click_starts_a_game_and_a_click_places_an_x(game):
    game.click_cell(18, 3)  # elsewhere than the X: a click without a move reaches Wine some 15 s late
    assert game.wait("started", 10, lambda shot: shot.status()[0] == "none"), "the right click did not start a game"
    game.click_cell(13)
    assert game.wait("x-placed", 10, lambda shot: shot.cell(13) == "X"), "no X in cell 13 after the click"


def test_the_help_button_shows_the_helps_first_page(game):
    print(linux_help.read_page(game))


def test_exit_game_ends_the_program_with_code_0(game):
    linux_help.close_browsers(OPENER)
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None


def test_nothing_of_wine_outside_the_games_folder_in_the_players_home(package):
    allowed = {os.path.join(package.home, a) for a in HOME_ALLOWED}
    others = []
    for folder, dirs, files in os.walk(package.home):
        dirs[:] = [d for d in dirs if os.path.join(folder, d) not in allowed]
        others += [os.path.join(folder, f) for f in files if os.path.join(folder, f) not in allowed]
        # A folder counts when nothing allowed lies under it.
        others += [os.path.join(folder, d) for d in dirs
                   if not any(a.startswith(os.path.join(folder, d) + os.sep) for a in allowed)]
    assert others == [], "outside the game's folder in the player's home"


def test_apt_get_purge_removes_every_file_of_the_package(package):
    assert package.files, "the package's files were not listed"
    wine.stop_prefix(package.prefix)
    assert apt(package, "purge", PACKAGE) == 0, f"apt-get purge failed (see {package.results}/apt.log)"
    assert not re.match("[a-z][^n]", status()), f"dpkg still knows {PACKAGE} after the purge"
    # Shared folders (/usr, the icon theme) stay; the package's own files and folders go.
    left = [p for p in package.files if os.path.lexists(p) and (not os.path.isdir(p) or p.endswith("/" + PACKAGE))]
    assert left == [], "left behind by the purge"
    assert os.path.isfile(os.path.join(package.prefix, ".morvandel-ready")), "the purge reached into the player's home"
