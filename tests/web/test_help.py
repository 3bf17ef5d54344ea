"""The help button: the help's first page in one window named morvandel-help, the in-use box while
that window is open, the error box when the pages cannot be loaded; the game goes on meanwhile."""
from game_page import EMPTY, GamePage, put, wait_for

IN_USE = ("System - Permission Denied", "terminating request... help program is currently in use.")
CANNOT_OPEN = ("Error - Morvandel+", "Help file could not be opened...")


def help_windows(page, game):
    """The windows other than the game's, each as (handle, name, title of its page)."""
    found = []
    for handle in page.driver.window_handles:
        if handle != game:
            page.driver.switch_to.window(handle)
            found.append((handle,) + tuple(page.js("return [window.name, document.readyState === 'complete' ? document.title : '']")))
    page.driver.switch_to.window(game)
    return found


def test_help_window_and_in_use_box(page):
    game = page.driver.current_window_handle
    page.press("HELP")
    opened = wait_for(lambda: [w for w in help_windows(page, game) if w[2]], "the help window with its page")
    assert [w[1:] for w in opened] == [("morvandel-help", "Welcome to Morvandel+")]
    assert page.box() is None

    page.press("HELP")
    assert wait_for(page.box, "a box") == IN_USE
    page.click_cell(13)  # the game still takes input (here: nothing, no game is running)
    page.close_box()
    assert [w[0] for w in help_windows(page, game)] == [opened[0][0]], "a second help window opened"

    page.driver.switch_to.window(opened[0][0])
    page.driver.close()
    page.driver.switch_to.window(game)
    page.press("HELP")  # closed: the next press opens it again
    again = wait_for(lambda: [w for w in help_windows(page, game) if w[2]], "the help window again")
    assert [w[1:] for w in again] == [("morvandel-help", "Welcome to Morvandel+")] and page.box() is None


def test_error_box_when_the_pages_cannot_be_loaded(browser, site_without_help, results):
    page = GamePage.fresh(browser, site_without_help, 1024, 768, results)
    page.press("HELP")
    assert wait_for(page.box, "a box") == CANNOT_OPEN
    page.close_box()
    page.right_click()  # the game goes on
    page.click_cell(13)
    wait_for(lambda: page.board()[12] == "X", "an X on 13")
    assert put(EMPTY, 13, "X") == page.board().replace("O", ".")
