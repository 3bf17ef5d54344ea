"""The Windows installer made by CPack (NSIS, of the exe's bitness), used as a player would: it
installs silently (/S) into a fresh Wine prefix (the exe, the help file beside it, the readme, the
licence, an uninstaller and the Start-menu entries); the installed game starts and ends with Exit
Game; the uninstaller removes the program folder and the Start-menu entries. The installer is looked
for in the build's packages folder (cmake --build ... --target package)."""
import glob
import os
import shutil
import subprocess

import pytest
from morvandel_drive import wait, wine

FILES = ("morvandel.exe", "morvandel-help.chm", "readme.txt", "LICENSE.txt", "Uninstall.exe")
MENU = "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Morvandel+"


def program_choices(prefix, bits):
    """A 32-bit installer puts the game where a 64-bit system keeps 32-bit programs. The 64-bit one
    belongs in "Program Files", but in a prefix that also holds the 32-bit side the installer's
    $PROGRAMFILES64 comes back as "Program Files (x86)" once it has switched to all users (Wine 8):
    there either folder is taken, and the files, the start and the uninstall are checked in the one
    it chose."""
    names = ["Program Files (x86)"] if bits == 32 else ["Program Files", "Program Files (x86)"]
    return [os.path.join(prefix, "drive_c", name, "Morvandel+") for name in names]


@pytest.fixture(scope="module")
def install(session_services, exe, results_dir):
    """The installer in a prefix of its own, made from the project's so it costs no Wine start-up;
    installer, game and uninstaller share one warm wineserver. Yields the prefix, the program folder
    the installer chose and its exit code."""
    bits = wine.pe_bits(exe)
    installers = glob.glob(os.path.join(os.path.dirname(exe), "..", "packages", f"morvandel-plus-*-win{bits}.exe"))
    assert installers, "no installer in the build's packages folder (build the package target)"
    prefix = os.path.join(results_dir, "prefix")
    wine.init_prefix()
    shutil.copytree(wine.PREFIX, prefix, symlinks=True)
    wine.keep_prefix(prefix)
    with open(os.path.join(results_dir, "wine.log"), "a") as log:
        code = subprocess.run([wine.loader_for(installers[0]), installers[0], "/S"], env=wine.environment(prefix),
                              stdin=subprocess.DEVNULL, stdout=log, stderr=log).returncode
    choices = program_choices(prefix, bits)
    program = next((c for c in choices if os.path.isfile(os.path.join(c, "morvandel.exe"))), choices[0])
    yield prefix, program, code
    wine.stop_prefix(prefix)
    shutil.rmtree(prefix, ignore_errors=True)


def test_the_installer_installs_silently(install):
    prefix, program, code = install
    assert code == 0, f"the installer ended with code {code}"
    missing = [name for name in FILES if not os.path.isfile(os.path.join(program, name))]
    assert not missing, f"not in {program}: {missing}"
    menu = os.path.join(prefix, MENU)
    assert all(os.path.isfile(os.path.join(menu, entry)) for entry in ("Morvandel+.lnk", "Morvandel+ Help.lnk")), \
        f"no Start-menu entries in {menu}"


def test_the_installed_game_starts_and_exit_game_ends_it_with_code_0(install, start_game):
    prefix, program, _ = install
    game = start_game(exe=os.path.join(program, "morvandel.exe"), prefix=prefix)
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None


def test_the_uninstaller_removes_the_game(install, wait_scale):
    prefix, program, _ = install
    # The NSIS uninstaller copies itself away and returns at once: wait for the folder to go.
    code = subprocess.run([wine.loader_for(os.path.join(program, "Uninstall.exe")), os.path.join(program, "Uninstall.exe"), "/S"],
                          env=wine.environment(prefix), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode
    assert code == 0, f"the uninstaller ended with code {code}"
    menu = os.path.join(prefix, MENU)
    gone = wait.until(10, lambda: not os.path.exists(os.path.join(program, "morvandel.exe")) and not os.path.exists(menu), wait_scale)
    assert gone, f"still there after the uninstaller: {[p for p in (program, menu) if os.path.exists(p)]}"
