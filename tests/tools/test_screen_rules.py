"""The driver's reading of rules.txt: a file cut short or of another kind is an error at import, never
a board or status line read against nothing."""

import pytest
from morvandel_drive import screen

WHOLE = "centre_cells\t7 8 9 12 13 14 17 18 19\nstatus\tDRAW\tGAME'S A DRAW\n"


def test_the_committed_file_gives_the_nine_cells_and_every_text():
    assert screen.CENTRE == (7, 8, 9, 12, 13, 14, 17, 18, 19)
    assert set(screen.TEXTS) == {"START", "PLAYER_ONE_WINS", "PLAYER_TWO_WINS", "COMPUTER_WINS", "DRAW",
                                 "ROUND_OVER"}


@pytest.mark.parametrize("text", [
    "status\tDRAW\tGAME'S A DRAW\n",
    "centre_cells\t7 8 9 12 13 14 17 18 19\n",
    "centre_cells\t7 8 9\nstatus\tDRAW\tGAME'S A DRAW\n",
    WHOLE + "classic_line\t7 8 9\n",
], ids=["no centre cells", "no texts", "three cells", "an entry of another kind"])
def test_a_file_cut_short_or_of_another_kind_is_refused(tmp_path, text):
    (tmp_path / "rules.txt").write_text(text)
    with pytest.raises(ValueError):
        screen.read_rules(tmp_path / "rules.txt")


def test_a_whole_file_is_read(tmp_path):
    (tmp_path / "rules.txt").write_text("# a comment\n\n" + WHOLE)
    assert screen.read_rules(tmp_path / "rules.txt") == ((7, 8, 9, 12, 13, 14, 17, 18, 19),
                                                        {"DRAW": "GAME'S A DRAW"})
