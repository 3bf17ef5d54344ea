"""The help button ("?" at the top right), pressed with the real mouse: with morvandel-help.chm beside
the exe it opens the help viewer (Wine's hh.exe, a window titled "morvandel-help"); a second press
while it is open shows "System - Permission Denied" and opens nothing; once closed the button opens
it again; without the help file it shows "Error - Morvandel+" and the game goes on; from folders
named in scripts the viewer's code page lacks, the viewer gets the short (8.3) path. Every viewer
opened here is closed by its window, and its process must end with it."""
import os
import re
import shutil

import pytest
from morvandel_drive import wait
from morvandel_drive.game import LAYOUT, close_window, shown_windows, window_exists, window_painted, xdotool

VIEWER = "^morvandel-help$"
IN_USE = "^System - Permission Denied$"
ERROR = "^Error - Morvandel\\+$"
viewer_pids = []


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode("utf-8", "replace").strip()
    except OSError:
        return ""


def process_gone(pid):
    return not os.path.exists(f"/proc/{pid}") or open(f"/proc/{pid}/stat").read().split(") ")[1][0] == "Z"


def help_button_shown(game, label):
    """The help button shows its own picture: nothing covers it, and it is not held down."""
    x, y, _, _, picture, _ = LAYOUT["button HELP"]
    shot = game.shot(label)
    assert shot.picture(x, y, picture) < 2, f"the help button does not show its picture ({shot.path})"


def open_viewer(game, label):
    """Presses the help button and waits for the viewer (hh.exe starts in a second or two; the first
    start in a fresh prefix takes longer); its window id and its command line."""
    help_button_shown(game, label + "-before")
    game.press_help()
    found = wait.until(20, lambda: shown_windows(VIEWER), game.scale)
    if not found:
        game.shot(label + "-no-viewer", root=True)
    assert found, "no window titled morvandel-help 20s after the help button"
    pid = xdotool("getwindowpid", found[0]).strip()
    viewer_pids.append(pid)
    game.shot(label, root=True)
    assert len(shown_windows(VIEWER)) == 1
    return found[0], command_line(pid)


def close_viewer(game, viewer, label):
    pid = xdotool("getwindowpid", viewer).strip()
    # Until the viewer is painted the box it shows and hides at once ("Select Topic:") may hold the
    # foreground, and a player's Alt+F4 would go there.
    assert wait.until(30, lambda: window_painted(viewer), game.scale), "the help viewer is still blank"
    assert close_window(viewer), "no point of the viewer window is on top to click"
    # Wine waits 2 seconds for a window manager before a closed window goes from a bare Xvfb.
    assert wait.until(10, lambda: not window_exists(viewer), game.scale), "the viewer is still open 10s after Alt+F4"
    if pid:
        assert wait.until(10, lambda: process_gone(pid), game.scale), f"the viewer's process {pid} outlived its window"
    game.shot(label)


def close_box(game, box, what):
    """Return closes the box. A box just shown may not have the keyboard yet (nothing outside Wine
    shows when it has): Return again while it stays; the game itself takes no Return."""
    for _ in range(3):
        game.key("Return")
        if wait.until(2, lambda: not window_exists(box), game.scale):
            return
    raise AssertionError(f"the box '{what}' is still open 6s after Return")


def viewer_processes(help_file):
    """The viewer processes of our help file: a viewer the game starts exists as a process by the
    time the game has handled the press (its window comes seconds later)."""
    wanted = help_file.replace("/", "\\")
    return [pid for pid in os.listdir("/proc") if pid.isdigit() and "hh.exe" in command_line(pid) and wanted in command_line(pid)]


def close_all_viewers(scale):
    """Closes every viewer still open by its window, and ends a viewer process that outlives it."""
    for viewer in shown_windows(VIEWER):
        close_window(viewer) and wait.until(10, lambda: not window_exists(viewer), scale)
    for pid in viewer_pids:
        if pid.isdigit() and not wait.until(10, lambda: process_gone(pid), scale):
            os.kill(int(pid), 9)
    viewer_pids.clear()


@pytest.fixture(scope="module", autouse=True)
def no_viewer_left(wait_scale):
    yield
    close_all_viewers(wait_scale)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def test_the_help_button_opens_the_help_viewer(game):
    folder = os.path.dirname(game.exe)
    assert os.path.isfile(os.path.join(folder, "morvandel-help.chm")), "no help file (build morvandel_help_beside_exe)"
    assert not shown_windows(VIEWER), "a window titled morvandel-help is already open"
    _, command = open_viewer(game, "viewer-open")
    assert command == f"C:\\windows\\hh.exe {windows_path(folder)}\\morvandel-help.chm"


def test_a_second_press_shows_permission_denied_and_opens_nothing(game):
    assert shown_windows(VIEWER), "the viewer is not open"
    help_button_shown(game, "in-use-before")
    game.press_help()
    box = wait.until(5, lambda: shown_windows(IN_USE), game.scale)
    game.shot("in-use-box", root=True)
    assert box, "no box 'System - Permission Denied' 5s after the help button"
    assert len(shown_windows(VIEWER)) == 1
    close_box(game, box[0], "System - Permission Denied")
    assert game.settle()
    assert len(viewer_processes(os.path.join(os.path.dirname(game.exe), "morvandel-help.chm"))) == 1
    assert len(shown_windows(VIEWER)) == 1
    help_button_shown(game, "in-use-closed")


def test_closing_the_viewer_lets_the_help_button_open_it_again(game):
    viewers = shown_windows(VIEWER)
    assert viewers, "the viewer is not open"
    close_viewer(game, viewers[0], "viewer-closed")
    viewer, _ = open_viewer(game, "viewer-reopened")
    close_viewer(game, viewer, "viewer-closed-again")


def exit_game(game):
    game.click_button("EXIT_GAME")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None


def test_exit_game_ends_the_program_with_code_0(game, wait_scale):
    close_all_viewers(wait_scale)
    exit_game(game)


def no_help_file_error(game):
    assert not os.path.exists(os.path.join(os.path.dirname(game.exe), "morvandel-help.chm"))
    help_button_shown(game, "error-before")
    game.press_help()
    box = wait.until(10, lambda: shown_windows(ERROR), game.scale)
    game.shot("error-box", root=True)
    assert box, "no box 'Error - Morvandel+' 10s after the help button"
    assert not shown_windows(VIEWER)
    close_box(game, box[0], "Error - Morvandel+")


def copy_exe(exe, folder, with_help):
    os.makedirs(folder)
    shutil.copy(exe, folder)
    if with_help:
        shutil.copy(os.path.join(os.path.dirname(exe), "morvandel-help.chm"), folder)
    return os.path.join(folder, os.path.basename(exe))


def test_without_the_help_file_an_error_box_and_the_game_goes_on(start_game, exe, results_dir):
    game = start_game(exe=copy_exe(exe, os.path.join(results_dir, "without-help"), False))
    try:
        no_help_file_error(game)
        game.click_cell(18, 3)
        assert game.wait("right-click-after-error", 5, lambda shot: shot.status()[0] == "none"), "no game after a right click"
        game.click_cell(13)
        assert game.wait("x-after-error", 5, lambda shot: shot.cell(13) == "X"), "no X on cell 13 after a click on it"
        exit_game(game)
    finally:
        game.kill()


# Folders whose names Wine's code page 1252 cannot spell: the viewer gets the short path, plain ASCII
# with a "~"; without the help file the error box.
@pytest.mark.parametrize("folder, with_help", [("Игры", True), ("ゲーム", True), ("🎲 Spiele", True),
                                               ("Игры без справки", False)])
def test_a_folder_named_in_another_script(start_game, exe, results_dir, folder, with_help):
    game = start_game(exe=copy_exe(exe, os.path.join(results_dir, "odd", folder), with_help))
    try:
        if with_help:
            viewer, command = open_viewer(game, "viewer-open-odd")
            assert command.startswith("C:\\windows\\hh.exe Z:\\") and "~" in command and re.fullmatch(r"[ -~]*", command), \
                f"the viewer's command line is not the short path: {command}"
            close_viewer(game, viewer, "viewer-closed-odd")
        else:
            no_help_file_error(game)
        exit_game(game)
    finally:
        game.kill()  # the next folder's game starts only once this one has gone
