"""A library planted beside the game is not loaded. The exe is copied to a folder of its own with a
harmless library (morvandel_planted.dll of the same build, which leaves "planted-library-loaded"
beside itself when loaded) named wineoss.drv: Wine's sound system looks for that driver by name on
the first sound cue and has none of its own here, so a search that includes the program's folder
finds the planted one. The first cue (New Game) must leave Wine's word that it tried the driver and
could not load it, and no sign of the planted library. Wine's sound system takes the first driver
that reaches a sound server: the run's own is kept from the game with its Pulse driver off."""
import os
import re
import shutil

import pytest
from morvandel_drive import wait

ATTEMPT = 'load_driver Attempting to load L"wineoss.drv"'


def wine_log(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def attempt_ended(log):
    """Wine's line after its attempt to load the driver: how it ended (a failure, or a module loaded)."""
    lines = wine_log(log).splitlines()
    for i, line in enumerate(lines[:-1]):
        if ATTEMPT in line and re.search(r"Unable to load|wineoss\.drv.*(native|builtin)", lines[i + 1]):
            return lines[i + 1]
    return None


@pytest.fixture(scope="module")
def planted(exe, results_dir):
    planted = os.path.join(os.path.dirname(os.path.dirname(exe)), "tests", "win32", "morvandel_planted.dll")
    assert os.path.exists(planted), f"no {planted} (build the target morvandel_planted)"
    folder = os.path.join(results_dir, "folder")
    os.makedirs(folder)
    shutil.copy(exe, folder)
    shutil.copy(planted, os.path.join(folder, "wineoss.drv"))
    return folder


@pytest.fixture(scope="module")
def planted_game(start_game, planted, exe):
    return start_game(exe=os.path.join(planted, os.path.basename(exe)),
                      env={"WINEDEBUG": "+loaddll,+mmdevapi", "WINEDLLOVERRIDES": "winepulse.drv=d;mscoree,mshtml="})


def test_the_first_sound_cue_looks_for_a_driver_by_name_not_beside_the_exe(planted_game, planted):
    planted_game.click_button("NEW_GAME")
    ended = wait.until(20, lambda: attempt_ended(planted_game.log), planted_game.scale)
    assert ended, f"no attempt to load wineoss.drv after the first sound cue (see {planted_game.log})"
    assert not os.path.exists(os.path.join(planted, "planted-library-loaded")), "the planted library was loaded"
    assert not re.search(r"Loaded .*wineoss\.drv", wine_log(planted_game.log)), "a module wineoss.drv was loaded"


def test_exit_game_ends_the_program_with_code_0(planted_game):
    planted_game.click_button("EXIT_GAME")
    assert planted_game.await_exit(5) == 0
