#!/usr/bin/python3
"""Writes every picture, sound and icon of the program into resources/.

Run from the repository root:  /usr/bin/python3 tools/resources/make_resources.py
Optionally give another output folder:  ... make_resources.py --out /tmp/res

The output is the same, byte for byte, on every run.
"""

import argparse
from pathlib import Path

import buttons
import catalogue as C
import face
import icons
import pictures
import sounds

REPO = Path(__file__).resolve().parents[2]


def _crop(picture, pos, size):
    x, y = pos
    return picture.crop((x, y, x + size[0], y + size[1]))


def build_pictures():
    """{bitmap id: RGBA picture} for every bitmap."""
    base = face.backdrop()
    speaker = pictures.speaker_picture()

    def backdrop(button):
        if button.style == "sound":                # it lies on the speaker picture
            sx, sy = C.SPEAKER_POS
            return _crop(speaker, (button.pos[0] - sx, button.pos[1] - sy), button.size)
        return _crop(base, button.pos, button.size)

    out = {C.SPEAKER_ID: speaker, C.MARK_X_ID: pictures.mark_x(), C.MARK_O_ID: pictures.mark_o()}
    normals = []
    for button in C.BUTTONS:
        ground = backdrop(button)
        out[button.normal] = buttons.paint(button, ground, pressed=False)
        out[button.pressed] = buttons.paint(button, ground, pressed=True)
        normals.append((button, out[button.normal]))
    out[C.FACE_ID] = face.with_buttons(base, normals)
    return out


def write_all(root):
    bitmaps, wavs, icon_dir = root / "bitmaps", root / "sounds", root / "icons"
    for folder in (bitmaps, wavs, icon_dir):
        folder.mkdir(parents=True, exist_ok=True)

    for ident, picture in sorted(build_pictures().items()):
        # 24-bit, bottom-up, uncompressed
        picture.convert("RGB").save(bitmaps / f"{ident}.bmp", format="BMP")

    for sound in C.SOUNDS:
        sounds.write(sound, wavs / f"{sound.id}.wav")

    ico = icons.ico_bytes(icons.pixel_design())
    for ident in C.ICON_IDS:
        (icon_dir / f"{ident}.ico").write_bytes(ico)
    for size in C.LAUNCHER_SIZES:
        icons.design(size).save(icon_dir / C.launcher_png(size), format="PNG", optimize=False)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "resources",
                        help="output folder (default: resources/ of the repository)")
    args = parser.parse_args(argv)
    write_all(args.out)
    print(f"resources written to {args.out}")


if __name__ == "__main__":
    main()
