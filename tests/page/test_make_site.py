"""make_site.py: the site holds the program's own pictures and sounds unchanged, the service worker
keeps every file of it, and the zip comes out the same bytes from every build of the same sources.

Run: /usr/bin/python3 -m pytest -q tests/page
"""
import hashlib
import json
import re
import subprocess
import zipfile
from pathlib import Path

import pytest
from PIL import Image, ImageChops

ROOT = Path(__file__).resolve().parents[2]
EPOCH = 1765000000  # 2025-12-06 05:46:40 UTC
# The wave resource of cues 1 to 9, as the program plays them.
LAYOUT = (ROOT / "tools/drive/layout.txt").read_text()  # the layout as the code prints it
CUE_WAVES = [1480, 1520, 1560, 1590, 1620, 1650, 1680, 1710, 1740]


def build(tmp, name, module_text="// the game's module\n"):
    """The site and zip made from stand-ins for the compiled module and the layout printer."""
    folder = tmp / name
    folder.mkdir()
    (folder / "morvandel.js").write_text(module_text)
    (folder / "morvandel.wasm").write_bytes(b"\0asm\1\0\0\0")
    (folder / "printer.js").write_text(f"console.log({json.dumps(LAYOUT)});\n")
    site, zip_path = folder / "site", folder / "morvandel-plus-1.0.0-web.zip"
    subprocess.run(["/usr/bin/python3", str(ROOT / "web/make_site.py"), "--root", str(ROOT),
                    "--module", str(folder / "morvandel.js"), "--layout-printer", str(folder / "printer.js"),
                    "--site", str(site), "--zip", str(zip_path), "--epoch", str(EPOCH)], check=True)
    return site, zip_path


@pytest.fixture(scope="module")
def builds(tmp_path_factory):
    tmp = tmp_path_factory.mktemp("sites")
    return build(tmp, "first"), build(tmp, "second"), build(tmp, "changed", "// another module\n")


def site_files(site):
    return sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())


def kept_by_worker(site):
    """The worker's version and its list {file: digest}."""
    text = (site / "sw.js").read_text()
    version = re.search(r'version: "(\w+)"', text).group(1)
    files = re.search(r"files: \{(.*?)\}", text).group(1)
    return version, dict(re.findall(r'"([^"]+)": "([0-9a-f]{64})"', files))


def test_the_zip_is_the_same_bytes_from_every_build(builds):
    (site, first), (_, second), _ = builds
    assert first.read_bytes() == second.read_bytes()
    with zipfile.ZipFile(first) as archive:
        entries = archive.infolist()
    names = [entry.filename for entry in entries]
    assert names == sorted(names)
    assert names == [f"morvandel-plus-1.0.0-web/{name}" for name in site_files(site)]
    assert {entry.date_time for entry in entries} == {(2025, 12, 6, 5, 46, 40)}


def test_the_service_worker_keeps_every_file_of_the_site_by_its_digest(builds):
    (site, _), (second, _), (changed, _) = builds
    version, files = kept_by_worker(site)
    assert files == {name: hashlib.sha256((site / name).read_bytes()).hexdigest()
                     for name in site_files(site) if name != "sw.js"}
    assert kept_by_worker(second)[0] == version
    assert kept_by_worker(changed)[0] != version  # a new build replaces the kept files


@pytest.mark.parametrize("cue", range(1, 10))
def test_each_cue_is_the_wave_the_program_plays(builds, cue):
    site = builds[0][0]
    wave = ROOT / f"resources/sounds/{CUE_WAVES[cue - 1]}.wav"
    assert (site / f"sounds/cue{cue}.wav").read_bytes() == wave.read_bytes()


def test_every_picture_is_the_program_bitmap_pixel_for_pixel(builds):
    site = builds[0][0]
    bitmaps = sorted((ROOT / "resources/bitmaps").glob("*.bmp"))
    assert sorted(p.stem for p in (site / "pictures").glob("*.png")) == [b.stem for b in bitmaps]
    for bitmap in bitmaps:
        with Image.open(bitmap) as original, Image.open(site / f"pictures/{bitmap.stem}.png") as png:
            assert png.size == original.size, bitmap.name
            assert ImageChops.difference(png.convert("RGB"), original.convert("RGB")).getbbox() is None, bitmap.name


def test_the_page_names_the_program_pictures_and_cues(builds):
    text = (builds[0][0] / "resources.js").read_text()
    assert "export const Pictures = { face: 40, markX: 1760, markO: 1790 };" in text
    cues = re.search(r"export const Cues = \{ (.*) \};", text).group(1)
    assert dict(pair.split(": ") for pair in cues.split(", "))["Minimise"] == "2"
    assert sorted(int(v) for v in re.findall(r": (\d+)", cues)) == list(range(1, 10))
