"""The keys that Windows handles for every window, through the default window procedure, on the
game's window with the real keyboard: Alt+Space opens the window menu and Escape closes it; Alt+Tab
leaves the game with the keyboard (there is no other window to go to); Alt+F4 ends the program as
closing it does, window gone and exit code 0."""
from morvandel_drive import wait


def other_windows_become(game, count, seconds):
    return wait.until(seconds, lambda: len(game.other_windows()) == count, game.scale)


def test_window_is_shown_and_painted(game):
    assert game.start_times


def test_alt_space_opens_the_window_menu_escape_closes_it(game):
    assert game.settle()  # the keyboard is the game window's
    assert game.other_windows() == []
    game.key("alt+space")
    assert other_windows_become(game, 1, 5), f"no window menu after Alt+Space: {game.other_windows()}"
    game.shot("window-menu", root=True)
    game.key("Escape")
    assert other_windows_become(game, 0, 5), "the window menu is still open after Escape"
    assert game.settle(), "the game does not take its keys after the menu closed"


def test_alt_tab_leaves_the_game_with_the_keyboard(game):
    assert game.settle()
    game.key("alt+Tab")
    assert game.settle(), "the Right key after Alt+Tab no longer moves the game's window"
    assert game.other_windows() == []


def test_alt_f4_ends_the_program_with_code_0(game):
    assert game.settle()
    game.key("alt+F4")
    assert game.await_exit(5) == 0
    assert game.find_own_window() is None
