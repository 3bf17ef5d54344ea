"""What a screen reader finds on the page, read from Chromium's accessibility tree (DevTools'
Accessibility.getFullAXTree), with nothing drawn or keyed for it: the board a grid of five rows of
five cells, each named by its row, column and mark; the buttons named by their captions and the small
ones by what they do; the score boxes labelled; the status line a live region that says the result;
the boxes alert dialogs with their titles and texts."""
from game_page import BUTTONS, EMPTY, TEXTS, GamePage, put, wait_for

# The captions drawn on the big buttons' pictures, what the small ones do.
BUTTON_NAMES = {"NEW_GAME": "New Game", "EXIT_GAME": "Exit Game", "COMPUTER": "Computer", "HUMAN": "Human",
                "CLASSIC": "Classic", "PLUS": "Plus (25)", "END_GAME": "End Game", "MINIMISE": "Minimise",
                "HELP": "Help", "CLOSE": "Close", "SOUND": "Sound"}
SCORE_NAMES = {"ONE": "Player 1", "TWO": "Player 2", "COMPUTER": "Computer", "DRAWS": "Draws"}  # drawn beside them
CANNOT_OPEN = ("Error - Morvandel+", "Help file could not be opened...")


class Tree:
    """The page's accessibility tree as Chromium gives it to a screen reader (ignored nodes left out)."""

    def __init__(self, page):
        nodes = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        self.nodes = {n["nodeId"]: n for n in nodes if not n.get("ignored")}

    def find(self, role, under=None):
        found = [n for n in self.nodes.values() if n.get("role", {}).get("value") == role]
        return [n for n in found if under is None or self.inside(n, under)]

    def inside(self, node, ancestor):
        while node.get("parentId"):
            if node["parentId"] == ancestor["nodeId"]:
                return True
            node = self.nodes.get(node["parentId"], {})
        return False

    def text(self, node):
        """The static text inside NODE."""
        return "".join(t["name"]["value"] for t in self.find("StaticText", node))


def name(node):
    return node.get("name", {}).get("value", "")


def live(node):
    return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}.get("live")


def test_the_board_is_a_grid_of_cells_named_by_row_column_and_mark(page):
    page.press("HUMAN")
    page.right_click()
    board = EMPTY
    for cell, mark in ((13, "X"), (7, "O"), (19, "X")):
        page.click_cell(cell)
        board = put(board, cell, mark)
        wait_for(lambda: page.board() == board, f"{mark} on {cell}")
    tree = Tree(page)
    [grid] = tree.find("grid")
    rows = tree.find("row", grid)
    assert len(rows) == 5
    marks = {"X": "X", "O": "O", ".": "empty"}
    named = [[name(cell) for cell in tree.find("gridcell", row)] for row in rows]
    assert named == [[f"Row {r}, column {c}, {marks[board[5 * (r - 1) + c - 1]]}" for c in range(1, 6)] for r in range(1, 6)]


def test_buttons_and_score_boxes_are_named_and_a_result_is_announced(page):
    tree = Tree(page)
    assert sorted(name(b) for b in tree.find("button")) == sorted(BUTTON_NAMES[n] for n in BUTTONS)
    page.press("HUMAN")
    page.right_click()
    for cell in (12, 17, 13, 18, 14):  # player one's row
        page.click_cell(cell)
    wait_for(lambda: page.status() == TEXTS["PLAYER_ONE_WINS"], "player one's win")
    tree = Tree(page)
    scores = {name(g): tree.text(g) for g in tree.find("group")}
    assert scores == {SCORE_NAMES["ONE"]: "1", SCORE_NAMES["TWO"]: "0", SCORE_NAMES["COMPUTER"]: "0", SCORE_NAMES["DRAWS"]: "0"}
    [status] = tree.find("status")
    assert (live(status), tree.text(status)) == ("polite", TEXTS["PLAYER_ONE_WINS"])


def test_a_box_is_an_alert_dialog_with_its_title_and_text(browser, site_without_help, results):
    page = GamePage.fresh(browser, site_without_help, 1024, 768, results)
    page.press("HELP")
    wait_for(page.box, "a box")
    [dialog] = Tree(page).find("alertdialog")
    assert (name(dialog), dialog.get("description", {}).get("value")) == CANNOT_OPEN
