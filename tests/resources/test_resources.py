"""Tests of the resource generator and of the committed files.

Run from the repository root:
    /usr/bin/python3 -m pytest tests/resources
"""

import filecmp
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import catalogue as C
import check_resources
import make_resources
import palette as P
from morvandel_drive import screen  # the end-to-end driver's reading of layout.txt
from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
COMMITTED = ROOT / "resources"
# The one header of every identifier, and the resource script that includes it.
ID_HEADER = COMMITTED / "resource_ids.h"
SCRIPT = COMMITTED / "morvandel.rc"


def _tree(root):
    """The generated files under root (other files in resources/ are not ours)."""
    root = Path(root)
    return sorted(str(p.relative_to(root)) for folder in check_resources.GENERATED_FOLDERS
                  for p in (root / folder).rglob("*") if p.is_file())


_scratch = None


def setUpModule():
    """One generation into a scratch folder, shared by all the tests."""
    global _scratch
    _scratch = tempfile.TemporaryDirectory()
    make_resources.write_all(Path(_scratch.name) / "first")


def tearDownModule():
    _scratch.cleanup()


class Generated(unittest.TestCase):
    @property
    def out(self):
        return Path(_scratch.name) / "first"

    def bitmap(self, ident):
        with Image.open(self.out / "bitmaps" / f"{ident}.bmp") as im:
            return im.convert("RGB")


class Reproducibility(Generated):
    def test_a_second_run_writes_the_same_bytes(self):
        again = Path(_scratch.name) / "second"
        make_resources.write_all(again)
        self.assertEqual(_tree(self.out), _tree(again))
        _, mismatch, errors = filecmp.cmpfiles(self.out, again, _tree(self.out), shallow=False)
        self.assertEqual(mismatch + errors, [])

    def test_committed_files_are_up_to_date(self):
        self.assertEqual(_tree(COMMITTED), _tree(self.out),
                         "resources/ differs from the generator's file list: regenerate")
        _, mismatch, errors = filecmp.cmpfiles(self.out, COMMITTED, _tree(self.out),
                                               shallow=False)
        self.assertEqual(mismatch + errors, [], "stale files in resources/: regenerate")


class Catalogue(Generated):
    def test_every_file_matches_the_catalogue(self):
        # The resource script beside the generated folders is not the check's business.
        foreign = self.out / "resources.rc"
        foreign.write_text("// not generated\n")
        self.addCleanup(foreign.unlink)
        self.assertEqual(check_resources.check(self.out), [])

    def test_the_check_reports_broken_files(self):
        def poke(path, offset, value):
            data = bytearray(path.read_bytes())
            data[offset:offset + len(value)] = value
            path.write_bytes(bytes(data))

        cases = (
            # (what is broken, how, words expected in the report)
            ("bitmaps/40.bmp", lambda p: poke(p, 28, b"\x20"), "24 bits"),
            ("bitmaps/1400.bmp", lambda p: poke(p, 22, b"\x14"), "expected 23x18"),
            ("sounds/1560.wav", lambda p: p.write_bytes(p.read_bytes()[:-4]), "expected 4608"),
            ("sounds/1520.wav", lambda p: poke(p, 22, b"\x02"), "expected PCM 1 ch"),
            ("sounds/1590.wav", lambda p: poke(p, 44, b"\xff\x7f"), "clipped"),
            ("icons/8.ico", lambda p: poke(p, 4, b"\x02"), "expected one icon"),
            ("icons/16.ico", lambda p: poke(p, 12, b"\x20"), "8 bits"),
            ("sounds/1480.wav", lambda p: p.unlink(), "missing"),
            ("bitmaps/41.bmp", lambda p: p.write_bytes(b"BM"), "not in the catalogue"),
        )
        for name, breakage, words in cases:
            with self.subTest(name=name, words=words), tempfile.TemporaryDirectory() as tmp:
                copy = Path(tmp) / "res"
                shutil.copytree(self.out, copy)
                breakage(copy / name)
                report = check_resources.check(copy)
                self.assertTrue(any(name in line and words in line for line in report), report)

    def test_generator_and_check_agree_on_every_id(self):
        made = {b.normal for b in C.BUTTONS} | {b.pressed for b in C.BUTTONS}
        made |= {C.FACE_ID, C.SPEAKER_ID, C.MARK_X_ID, C.MARK_O_ID}
        self.assertEqual(made, set(check_resources.BITMAPS))
        self.assertEqual({s.id for s in C.SOUNDS}, set(check_resources.SOUNDS))


class Identifiers(unittest.TestCase):
    """The header's resource identifiers, the script's lines and the generated files agree."""

    def test_every_file_has_its_identifier_and_the_script_loads_it_under_that_name(self):
        ids = {name: int(value) for name, value in
               re.findall(r"^#define (ID[BIW]_\w+) (\d+)\b", ID_HEADER.read_text(), re.M)}
        kinds = (("IDB_", "BITMAP", "bitmaps", "bmp", set(check_resources.BITMAPS)),
                 ("IDW_", "WAVE", "sounds", "wav", set(check_resources.SOUNDS)),
                 ("IDI_", "ICON", "icons", "ico", set(check_resources.ICONS)))
        script = SCRIPT.read_text()
        for prefix, kind, folder, ext, files in kinds:
            with self.subTest(kind=kind):
                named = {name: ident for name, ident in ids.items() if name.startswith(prefix)}
                self.assertEqual(sorted(named.values()), sorted(files))
                loaded = dict(re.findall(rf'^(\w+) {kind} "{folder}/(\d+)\.{ext}"$', script, re.M))
                self.assertEqual({name: int(n) for name, n in loaded.items()}, named)


class Face(Generated):
    """The face must fit the controls the program lays over it."""

    def test_board_and_grid_where_the_controls_expect_them(self):
        face = self.bitmap(C.FACE_ID)
        grid, board, cell = P.GRID, C.BOARD_COLOUR, C.MARK_FIELD
        cases = (
            # vertical lines: both edges, both ends, and just past the ends
            ((173, 130), grid), ((176, 130), grid), ((172, 130), board),
            ((431, 101), grid), ((431, 449), grid), ((258, 100), board), ((343, 450), board),
            # horizontal lines
            ((91, 168), grid), ((514, 381), grid), ((90, 238), board), ((515, 308), board),
            # cells carry the mark pictures' ground; the panel around is the board
            ((126, 134), cell), ((472, 415), cell), ((220, 190), cell),
            ((40, 300), board), ((580, 120), board), ((300, 460), board), ((12, 280), board),
        )
        for (x, y), colour in cases:
            with self.subTest(x=x, y=y):
                self.assertEqual(face.getpixel((x, y)), tuple(colour))

    def test_score_boxes_are_white(self):
        face = self.bitmap(C.FACE_ID)
        w, h = C.SCORE_BOX_SIZE
        for label, x, y in C.SCORE_BOXES:
            with self.subTest(label=label):
                box = face.crop((x - 1, y - 1, x + w + 1, y + h + 1))
                self.assertEqual(box.getcolors(), [(box.width * box.height, (255, 255, 255))])

    def test_each_button_is_drawn_into_its_slot(self):
        face = self.bitmap(C.FACE_ID)
        for button in C.BUTTONS:
            with self.subTest(button=button.normal):
                x, y = button.pos
                slot = face.crop((x, y, x + button.size[0], y + button.size[1]))
                self.assertEqual(slot.tobytes(), self.bitmap(button.normal).tobytes())

    def test_the_window_puts_its_controls_where_the_face_has_room_for_them(self):
        """The program's layout (ui/layout.h, printed into tools/drive/layout.txt, which a unit test
        keeps current) is the catalogue's, which the face is drawn around: a cell moved in the
        program alone covers a grid line, and the end-to-end reading, which takes that layout too,
        would not see it."""
        layout = screen.read_layout()
        score_names = {"Player 1": "ONE", "Player 2": "TWO", "Computer": "COMPUTER", "Draws": "DRAWS"}
        expected = {"window": C.FACE_SIZE, "cell_columns": C.CELL_COLUMNS, "cell_rows": C.CELL_ROWS,
                    "cell_size": C.CELL_SIZE, "speaker": C.SPEAKER_POS + C.SPEAKER_SIZE + (C.SPEAKER_ID,)}
        expected.update({f"score {score_names[label]}": (x, y) + C.SCORE_BOX_SIZE for label, x, y in C.SCORE_BOXES})
        by_picture = {b.normal: b.pos + b.size + (b.normal, b.pressed) for b in C.BUTTONS}
        buttons = {key: numbers for key, numbers in layout.items() if key.startswith("button ")}
        self.assertEqual(sorted(numbers[4] for numbers in buttons.values()), sorted(by_picture))
        expected.update({key: by_picture[numbers[4]] for key, numbers in buttons.items()})
        for key, numbers in expected.items():
            with self.subTest(key=key):
                self.assertEqual(layout[key], tuple(numbers))
        self.assertEqual(layout["status_line"][:2], C.STATUS_ORIGIN)


class Pictures(Generated):
    @staticmethod
    def _brightness(image):
        grey = image.convert("L")
        return sum(grey.getdata()) / (grey.width * grey.height)

    def test_pressed_pictures_are_darker(self):
        for button in C.BUTTONS:
            with self.subTest(button=button.normal):
                self.assertLess(self._brightness(self.bitmap(button.pressed)),
                                self._brightness(self.bitmap(button.normal)))

    def test_marks_lie_on_their_field(self):
        w, h = C.CELL_SIZE
        cases = ((C.MARK_X_ID, "light"), (C.MARK_O_ID, "field"))   # what the centre shows
        for ident, centre in cases:
            with self.subTest(ident=ident):
                mark = self.bitmap(ident)
                for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                    self.assertEqual(mark.getpixel(corner), C.MARK_FIELD)
                middle = mark.getpixel((w // 2, h // 2))
                if centre == "field":
                    self.assertEqual(middle, C.MARK_FIELD)
                else:
                    self.assertGreater(min(middle), 180)


class Icon(Generated):
    def test_icon_has_a_transparent_ground(self):
        with Image.open(self.out / "icons" / "16.ico") as ico:
            icon = ico.convert("RGBA")
        self.assertEqual(icon.size, (32, 32))
        self.assertEqual(icon.getpixel((0, 0))[3], 0)           # ground
        self.assertEqual(icon.getpixel((10, 5)), P.ICON_GRID + (255,))
        self.assertEqual(icon.getpixel((4, 4)), P.ICON_X + (255,))

    @unittest.skipUnless(shutil.which("i686-w64-mingw32-windres"), "no mingw windres")
    def test_resource_compiler_takes_every_file(self):
        lines = [f'{i} ICON "{self.out}/icons/{i}.ico"' for i in C.ICON_IDS]
        lines += [f'{i} BITMAP "{self.out}/bitmaps/{i}.bmp"' for i in check_resources.BITMAPS]
        lines += [f'{s.id} WAVE "{self.out}/sounds/{s.id}.wav"' for s in C.SOUNDS]
        with tempfile.TemporaryDirectory() as tmp:
            rc = Path(tmp) / "all.rc"
            rc.write_text("\n".join(lines) + "\n")
            result = subprocess.run(["i686-w64-mingw32-windres", str(rc), "-O", "coff",
                                     "-o", str(Path(tmp) / "all.o")],
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
