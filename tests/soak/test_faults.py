"""The real exe when the world around it is not as it should be, each world one game:
  no sound device: Wine's audio drivers switched off; the cues find no driver and the game plays on
    (marks, results, scores), the sound button still hides and shows the speaker picture;
  no help file beside the exe: the help button shows "Error - Morvandel+" ("Help file could not be
    opened...", no owner); the game takes clicks while it is open and goes on after OK;
  an unusual install folder: a long path with spaces and characters of code page 1252 beyond ASCII,
    the game's current folder, read-only above it; the game plays there, its help button opens the
    help file from there, a second press gives the in-use box, and nothing in the folder changes."""
import os
import random
import re
import shutil
import stat

import pytest
import scores
from morvandel_drive import wait
from morvandel_drive.game import LAYOUT, TEXTS, close_window, shown_windows, window_exists
from computer_plus_game import play_to_the_end
from process_probe import Probe, probe_path

NO_AUDIO = "winealsa.drv,winepulse.drv,wineoss.drv,winecoreaudio.drv=d;mscoree,mshtml="
UNUSUAL = ("Jeux d'été", "Morvandel Plus (copie)", "Œuvres complètes – für Spieler « Ça » à 50 €",
           "Sauvegarde n° 2, déjà vue")
ERROR, IN_USE, VIEWER = "Error - Morvandel+", "System - Permission Denied", "^morvandel-help$"
IN_USE_TEXT = "terminating request... help program is currently in use."
worlds = {}  # name: (game, probe) of the world running now


@pytest.fixture(scope="module")
def world(start_game, exe, results_dir):
    """WORLD(NAME) starts the game of that world (its exe, environment, folder) on first use, once the
    game of the world before it has ended."""
    def start(name):
        if name not in worlds:
            for game, _ in worlds.values():
                game.kill()
            kwargs = setups[name](exe, os.path.join(results_dir, name))
            game = start_game(results=os.path.join(results_dir, name), **kwargs)
            worlds[name] = (game, Probe(probe_path(exe), game))
        return worlds[name]

    yield start
    for viewer in shown_windows(VIEWER):
        close_window(viewer) and wait.until(10, lambda: not window_exists(viewer))
    unusual_root = os.path.join(results_dir, "unusual-folder", "install")
    if os.path.isdir(unusual_root):
        writable(unusual_root)


def writable(root):
    for folder, _, _ in os.walk(root):
        os.chmod(folder, os.stat(folder).st_mode | stat.S_IWUSR)


def folder_listing(root):
    return sorted((os.path.relpath(os.path.join(d, n), root), os.lstat(os.path.join(d, n)).st_size,
                   oct(os.lstat(os.path.join(d, n)).st_mode), os.lstat(os.path.join(d, n)).st_mtime)
                  for d, dirs, files in os.walk(root) for n in dirs + files)


def no_sound(exe, results):
    return {"env": {"WINEDLLOVERRIDES": NO_AUDIO, "WINEDEBUG": "+loaddll"}, "log": os.path.join(results, "wine-no-sound.log")}


def no_help(exe, results):
    os.makedirs(os.path.join(results, "no-help"), exist_ok=True)
    return {"exe": shutil.copy(exe, os.path.join(results, "no-help"))}


def unusual_folder(exe, results):
    root = os.path.join(results, "install")
    folder = os.path.join(root, *UNUSUAL)
    os.makedirs(folder)
    help_file = os.path.join(os.path.dirname(exe), "morvandel-help.chm")
    assert os.path.isfile(help_file), "no help file beside the exe (build the target morvandel_help_beside_exe)"
    copied = shutil.copy(exe, folder)
    shutil.copy(help_file, folder)
    # Read-only above the install folder; the folder itself stays writable (and is the current
    # folder), where a write of the game would land.
    for depth in range(1, len(UNUSUAL)):
        above = os.path.join(root, *UNUSUAL[:depth])
        os.chmod(above, os.stat(above).st_mode & ~0o222)
    unusual_folder.listing = folder_listing(root)
    unusual_folder.root = root
    return {"exe": copied, "cwd": folder}


setups = {"no-sound": no_sound, "no-help": no_help, "unusual-folder": unusual_folder}


def press_beside(game, name, dx, dy):
    """A click DX, DY from the middle of button NAME: two clicks at the very same spot reach Wine late."""
    x, y, w, h = LAYOUT["button " + name][:4]
    game.click(x + w // 2 + dx, y + h // 2 + dy)


def exit_game(game):
    try:
        game.click_button("EXIT_GAME")
        assert game.await_exit(5) == 0
    finally:
        game.kill()


def people_game_won(game):
    """A Classic game of two people won by player one (X 12, O 17, X 13, O 18, X 14), each mark waited
    for; then "PLAYER ONE WINS!" and only player one's score box one more."""
    before = game.shot("before-game")
    game.click_button("HUMAN")
    game.click_button("CLASSIC")
    game.click_cell(18, 3)
    assert game.wait("started", 5, lambda shot: shot.status()[0] == "none"), "a right click did not start a game"
    for cell, mark in zip((12, 17, 13, 18, 14), "XOXOX"):
        game.click_cell(cell)
        assert game.wait(f"{mark}-in-{cell}", 5, lambda shot: shot.cell(cell) == mark), \
            f"no {mark} in cell {cell}: {game.last_shot.cell(cell)} ({game.last_shot.path})"
    assert game.wait("result", 5, lambda shot: shot.status()[0] == TEXTS["PLAYER_ONE_WINS"]), \
        f"the status line shows {game.last_shot.status()[0]} ({game.last_shot.path})"
    assert scores.one_more(before, game.last_shot, "ONE") == []


def game_goes_on(game):
    """After End Game a right click (on cell 2, away from a box in the screen's middle) starts a game
    and a click on cell 13 shows an X."""
    game.click_button("END_GAME")
    game.click_cell(2, 3)
    assert game.wait("new-game", 5, lambda shot: shot.cell(13) == "empty"), "a right click did not start a new game"
    game.click_cell(13)
    assert game.wait("x-in-13", 5, lambda shot: shot.cell(13) == "X"), f"no X on cell 13 ({game.last_shot.path})"


def speaker(game, label, shown):
    """The left part of the speaker picture beside the sound button, shown or hidden."""
    x, y, _, _, picture = LAYOUT["speaker"]
    fits = (lambda d: d < 2) if shown else (lambda d: d > 10)
    return game.wait(label, 5, lambda shot: fits(shot.picture(x, y, picture, (0, 0, 51, 36))))


# --- no sound device

def test_no_sound_a_game_of_two_people_won_and_scored(world):
    people_game_won(world("no-sound")[0])


def test_no_sound_a_plus_game_against_the_computer_to_its_end_scored(world):
    game = world("no-sound")[0]
    game.click_button("COMPUTER")
    game.click_button("PLUS")
    game.click_button("NEW_GAME")
    assert game.wait("plus-started", 5, lambda shot: shot.board().cells == "." * 25 and shot.status()[0] == "none")
    play_to_the_end(game, random.sample(range(1, 26), 25), game.last_shot.board().scores)


def test_no_sound_the_sound_button_hides_and_shows_the_speaker(world):
    game = world("no-sound")[0]
    press_beside(game, "SOUND", -2, -2)
    assert speaker(game, "speaker-hidden", False), "the speaker picture did not disappear"
    press_beside(game, "SOUND", 2, 2)
    assert speaker(game, "speaker-shown", True), "the speaker picture did not come back"


def test_no_sound_the_cues_found_no_audio_driver(world):
    game = world("no-sound")[0]
    exit_game(game)
    with open(game.log, errors="replace") as f:
        log = f.read()
    assert re.search(r"Loaded .*(WINMM|winmm)\.dll", log), "winmm was never loaded"
    assert re.search(r"Loaded .*mmdevapi\.dll", log), "the cues never reached the sound system"
    assert not re.findall(r"Loaded .*(?:winealsa|winepulse|wineoss|winecoreaudio)\.drv.*", log)


# --- no help file beside the exe

def test_no_help_file_the_help_button_shows_the_error_box(world):
    game, probe = world("no-help")
    press_beside(game, "HELP", 0, 0)
    found = wait.until(10, lambda: shown_windows("^Error - Morvandel\\+$"), game.scale)
    game.shot("error-box", root=True)
    assert found, f"no window titled {ERROR!r} within 10s"
    probe.expect_box(ERROR, "Help file could not be opened...")
    assert not shown_windows(VIEWER), "a help window opened"


def test_no_help_file_the_game_takes_clicks_while_the_box_is_open(world):
    game, _ = world("no-help")
    assert shown_windows("^Error - Morvandel\\+$"), "the error box is not open"
    game.click_button("HUMAN")
    game.click_cell(6, 3)
    game.click_cell(7)  # outside the box, which Wine centres on the screen
    assert game.wait("x-in-7", 5, lambda shot: shot.cell(7) == "X"), "with the box open, no X on cell 7"


def test_no_help_file_ok_closes_the_box_and_the_game_goes_on(world):
    game, probe = world("no-help")
    probe.press_box_button(ERROR, "OK")
    game_goes_on(game)
    exit_game(game)


# --- an unusual install folder

def test_unusual_folder_a_game_of_two_people_won_and_scored(world):
    game, probe = world("unusual-folder")
    assert probe.figures()["acp"] == 1252
    people_game_won(game)


def test_unusual_folder_the_help_button_opens_the_help_file_from_there(world):
    game, _ = world("unusual-folder")
    windows_path = "Z:" + os.path.dirname(game.exe).replace("/", "\\") + "\\morvandel-help.chm"
    press_beside(game, "HELP", 0, 0)
    wait.until(30, lambda: shown_windows("^Error - Morvandel\\+$") or shown_windows(VIEWER), game.scale)
    game.shot("help-window", root=True)
    assert not shown_windows("^Error - Morvandel\\+$"), "the help button showed the error box: no help file found there"
    assert shown_windows(VIEWER), "no window morvandel-help within 30s"
    lines = [open(f"/proc/{pid}/cmdline", "rb").read().replace(b"\0", b" ").decode("utf-8", "replace").strip()
             for pid in os.listdir("/proc") if pid.isdigit() and os.access(f"/proc/{pid}/cmdline", os.R_OK)]
    viewer = [line for line in lines if "hh.exe" in line and "Sauvegarde n" in line]
    assert viewer[:1] == ["C:\\windows\\hh.exe " + windows_path]


def test_unusual_folder_a_second_press_shows_the_in_use_box(world):
    game, probe = world("unusual-folder")
    press_beside(game, "HELP", -2, 2)
    found = wait.until(10, lambda: shown_windows("^System - Permission Denied$"), game.scale)
    game.shot("in-use-box", root=True)
    assert found, f"no window titled {IN_USE!r} within 10s"
    probe.expect_box(IN_USE, IN_USE_TEXT)
    probe.press_box_button(IN_USE, "OK")
    assert len(shown_windows(VIEWER)) == 1
    exit_game(game)


def test_unusual_folder_nothing_in_it_changed(world):
    world("unusual-folder")
    assert folder_listing(unusual_folder.root) == unusual_folder.listing
