"""The help button: the help's first page in one window named and titled morvandel-help, the in-use
box while that window is open, the error box when the pages cannot be loaded; the boxes have no
owner, so the game goes on meanwhile and each press shows a box of its own."""
import pytest

from game_page import EMPTY, GamePage, cell_middle, put, wait_for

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
    assert [w[1:] for w in opened] == [("morvandel-help", "morvandel-help")]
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
    assert [w[1:] for w in again] == [("morvandel-help", "morvandel-help")] and page.box() is None


def test_error_boxes_leave_the_face_taking_its_input(browser, site_without_help, results):
    """While a box shows, a right click, a click on a cell and an arrow key are handled, in order (the
    click after the game start places an X on 7, the computer answers), and another press shows another
    box over the first."""
    page = GamePage.fresh(browser, site_without_help, 1024, 768, results)
    left, top, _ = page.face_rect()
    page.press("HELP")
    assert wait_for(page.box, "a box") == CANNOT_OPEN
    page.click_at(*cell_middle(1), "right")  # beside the box, which lies over the middle of the face
    page.click_cell(7)  # its release gives the face the keyboard back
    page.key("ArrowDown")
    page.press("HELP")
    wait_for(lambda: page.boxes() == [CANNOT_OPEN] * 2, "a second box over the first")
    wait_for(lambda: page.board()[6] == "X" and page.board().count("O") == 1, "X on 7 and the computer's O")
    wait_for(lambda: page.face_rect()[:2] == pytest.approx((left, top + 2), abs=0.01), "the face moved down")
    page.close_box()
    page.close_box()
    assert page.boxes() == []
