"""A short Classic game against the computer on the current display, clicked with the real mouse, with
screenshots of its start, middle and end (tools/play.sh without a display):
python3 -m morvandel_drive.demo EXE FOLDER. Prints what it does and where the screenshots are."""
import glob
import os
import sys

from . import wine
from .game import CENTRE, Game


def keep(game, folder, label, shots):
    shot = game.shot(label)
    path = os.path.join(folder, label + ".png")
    os.replace(shot.path, path)
    shots.append(path)


def main(exe, folder):
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "*.png")):
        os.remove(old)
    game = Game(os.path.abspath(exe), folder, wine.wait_scale(exe), times=os.path.join(folder, "start-times.txt"))
    shots = []
    try:
        try:
            shown, painted = game.start()
        except RuntimeError as problem:
            print(f"play: {problem} (see {game.log})", file=sys.stderr)
            return 1
        print(f"play: window shown after {shown}s, painted after {painted}s under Wine")
        keep(game, folder, "start-up", shots)
        game.click_cell(18, 3)  # a right click on the board starts the game
        if not game.wait("started", 5, lambda shot: shot.status()[0] == "none"):
            print("play: the right click did not start a game", file=sys.stderr)
            return 1
        # Player one takes the centre first, then the corners, then the edges; the computer answers
        # each X with an O, or the game ends.
        moves = 0
        for cell in (13, 7, 9, 17, 19, 8, 12, 14, 18):
            board, text = game.last_shot.centre()
            if text != "none":
                break
            if board[CENTRE.index(cell)] != ".":
                continue
            game.click_cell(cell)
            moves += 1
            print(f"play: X in cell {cell}")

            def answered(shot, before=board.count("O")):
                after, status = shot.centre()
                return after[CENTRE.index(cell)] == "X" and (after.count("O") > before or status != "none")

            if not game.wait(f"move-{moves}", 5, answered):
                print(f"play: no answer to the X in cell {cell}", file=sys.stderr)
                break
            if moves == 2:
                keep(game, folder, "mid-game", shots)
        keep(game, folder, "end", shots)
        print(f"play: the game ended: {game.last_shot.centre()[1]}")
        game.click_button("EXIT_GAME")
        game.await_exit(10)
    finally:
        game.kill()
        for step in glob.glob(os.path.join(folder, "[0-9][0-9]-*.png")):
            os.remove(step)
    print("play: screenshots:")
    for path in shots:
        print(f"  {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
