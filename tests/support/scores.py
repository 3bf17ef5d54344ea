"""What the score boxes must show after a game, for the checks of the running game."""
from morvandel_drive.game import SCORE_BOXES


def one_more(before, after, box):
    """The differences from "box BOX one more, the other three the same" between two screenshots, as
    a list of messages (empty when the boxes read so); a box read as no number is one."""
    was, now = before.scores(), after.scores()
    problems = [f"score box {name} read as {was[name]!r}, then {now[name]!r}"
                for name in SCORE_BOXES if not (was[name].isdigit() and now[name].isdigit())]
    if problems:
        return problems
    return [f"score box {name}: {was[name]} then {now[name]}" for name in SCORE_BOXES
            if int(now[name]) != int(was[name]) + (name == box)]
