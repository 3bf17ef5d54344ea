"""A Plus game against the computer, played click by click with every answer read off the screen and
its points worked out by the referee from the boards."""
from morvandel_drive.game import TEXTS
import referee


def play_to_the_end(game, order, scores):
    """Plays the Plus game against the computer that has just started to its end, clicking the cells of
    ORDER: a click on a free cell must show its X and exactly one new O in a free cell (none once the
    grid is full). The score boxes must then read what the referee works out from the boards, and the
    status line " 'ROUND OVER '". SCORES: the four score boxes as the game started. Returns the last
    board and the score boxes as read at the end."""
    board = "." * 25
    score = referee.PlusScore(board, scores)
    for clicks, cell in enumerate(order, 1):
        if "." not in board:
            break
        game.click_cell(cell)
        if board[cell - 1] != ".":
            continue
        before = board
        seen = game.wait(f"x-{cell}", 5, lambda shot: answer_fits(before, shot.board().cells, cell))
        assert seen, f"after X on {cell} (click {clicks}) on {before}, the screen shows {game.last_shot.board().cells}"
        board = seen
        score.click(board, "COMPUTER")
    assert "." not in board, f"the grid is not full after the clicks: {board}"
    over = game.wait("over", 5, lambda shot: shot.board().status == TEXTS["ROUND_OVER"] and shot.board())
    assert over, f"the status line shows {game.last_shot.board().status} on the full grid"
    assert over.scores == score.texts(), "score boxes (player one, player two, computer, draws)"
    return board, over.scores


def answer_fits(before, after, cell):
    """AFTER is BEFORE with an X on CELL and one new O on a cell that was free (none once the grid is
    full), every other cell as it was; AFTER then, else None."""
    if after[cell - 1] != "X":
        return None
    changed = [i for i in range(25) if i != cell - 1 and after[i] != before[i]]
    new_o = [i for i in changed if before[i] == "." and after[i] == "O"]
    return after if changed == new_o and len(new_o) == (1 if "." in after else 0) else None
