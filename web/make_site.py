#!/usr/bin/python3
"""Assembles the web site of the game and packs it as a zip.

The site: the page's own files (web/page/), the game's module and its .wasm, the layout printed from
the code, the program's pictures converted to PNG, its sound cues, the help pages and the icons, and
the service worker with the list of every file it keeps for offline play. The zip holds the same
folder with its entries sorted and every time set to the release time, so that the same commit
always gives the same bytes.
"""

import argparse
import hashlib
import re
import shutil
import subprocess
import time
import zipfile
from pathlib import Path

from PIL import Image

# What the page needs from the resource identifiers (resources/resource_ids.h), by its name there.
PICTURE_NAMES = {"face": "IDB_BACKGROUND", "markX": "IDB_MARK_X", "markO": "IDB_MARK_O"}
SERVICE_WORKER = "sw.js"
SERVICE_WORKER_LIST = "const SiteFiles = null; // the site's files and their digest, filled in by make_site.py"
FACE_PRELOAD = "<!-- the face picture, preloaded -->"


def cue_numbers(root):
    """{name: number} of the game's sound cues (enum class Cue of game/cue.h)."""
    text = (root / "game/cue.h").read_text()
    body = re.search(r"enum class Cue \{(.*?)\};", text, re.S).group(1)
    return {name: int(value) for name, value in re.findall(r"^\s*(\w+) = (\d+),", body, re.M)}


def resource_ids(root):
    """{name: number} of the #defines of resources/resource_ids.h."""
    text = (root / "resources/resource_ids.h").read_text()
    return {name: int(value) for name, value in re.findall(r"^#define (ID\w+) (\d+)", text, re.M)}


def copy_pictures(root, site):
    """Every bitmap of the program, losslessly as PNG under its identifier."""
    folder = site / "pictures"
    folder.mkdir()
    for bitmap in sorted((root / "resources/bitmaps").glob("*.bmp")):
        with Image.open(bitmap) as picture:
            picture.convert("RGB").save(folder / f"{bitmap.stem}.png", format="PNG", optimize=False)


def copy_sounds(root, site, ids, cues):
    """Cue n as sounds/cueN.wav, from the wave resource that the program plays as cue n."""
    folder = site / "sounds"
    folder.mkdir()
    for cue in sorted(cues.values()):
        shutil.copyfile(root / f"resources/sounds/{ids[f'IDW_CUE{cue}']}.wav", folder / f"cue{cue}.wav")


def help_window_title(root):
    """The title that the open help shows, which the program looks for (media/help_launcher.h)."""
    return re.search(r'HelpWindowTitle = "([^"]+)"', (root / "media/help_launcher.h").read_text()).group(1)


def copy_help(root, site):
    """The help's HTML pages, the same that the compiled help file holds, each titled as the help's
    window is, whatever page it shows."""
    folder = site / "help"
    folder.mkdir()
    title = f"<title>{help_window_title(root)}</title>"
    for page in sorted((root / "help").iterdir()):
        if page.suffix == ".htm":
            text, titled = re.subn(r"<title>[^<]*</title>", title, page.read_text(encoding="latin-1"), count=1)
            if not titled:
                raise SystemExit(f"make_site: {page} has no <title>")
            (folder / page.name).write_text(text, encoding="latin-1")
        elif page.suffix == ".css":
            shutil.copyfile(page, folder / page.name)


def copy_icons(root, site, ids):
    """The launcher icons for the manifest, and the window's small icon as the site's favicon.ico,
    which browsers ask for by that name (the help pages name no icon)."""
    folder = site / "icons"
    folder.mkdir()
    for icon in sorted((root / "resources/icons").glob("morvandel-*.png")):
        shutil.copyfile(icon, folder / icon.name)
    shutil.copyfile(root / f"resources/icons/{ids['IDI_SMALL_ICON']}.ico", site / "favicon.ico")


def write_resources_module(site, ids, cues):
    """resources.js: the pictures and the cues the page names, as the code defines them."""
    pictures = ", ".join(f"{key}: {ids[name]}" for key, name in PICTURE_NAMES.items())
    numbers = ", ".join(f"{name}: {number}" for name, number in cues.items())
    (site / "resources.js").write_text(
        "// Written by make_site.py from resources/resource_ids.h and game/cue.h; do not edit.\n"
        f"export const Pictures = {{ {pictures} }};\n"
        f"export const Cues = {{ {numbers} }};\n")


def fill(path, placeholder, filled):
    """Puts FILLED where the file's placeholder line stands; a file without one is a broken build."""
    text = path.read_text()
    if placeholder not in text:
        raise SystemExit(f"make_site: {path} has no line '{placeholder}'")
    path.write_text(text.replace(placeholder, filled))


def fill_face_preload(site, ids):
    """index.html: the face picture fetched at once with the page, not after its modules."""
    fill(site / "index.html", FACE_PRELOAD,
         f'<link rel="preload" as="image" href="pictures/{ids[PICTURE_NAMES["face"]]}.png">')


def write_layout(site, printer, node):
    layout = subprocess.run([node, str(printer)], check=True, capture_output=True, text=True).stdout
    (site / "layout.txt").write_text(layout)


def site_files(site):
    return sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())


def fill_service_worker(site):
    """The service worker's list of files to keep, with a digest of their bytes: a new build is a new
    list, so the browser takes the new worker and replaces the kept files."""
    worker = site / SERVICE_WORKER
    files = [name for name in site_files(site) if name != SERVICE_WORKER]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    listed = ", ".join(f'"{name}"' for name in files)
    fill(worker, SERVICE_WORKER_LIST, f'const SiteFiles = {{ version: "{digest.hexdigest()[:16]}", files: [{listed}] }};')


def write_zip(site, zip_path, epoch):
    """The site under one folder named like the zip, entries sorted, times the release time (UTC)."""
    top = zip_path.name.removesuffix(".zip")
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip cannot hold times before 1980
    tmp = zip_path.with_suffix(".tmp")
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in site_files(site):
            entry = zipfile.ZipInfo(f"{top}/{name}", date_time=stamp)
            entry.external_attr = 0o644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, (site / name).read_bytes())
    tmp.replace(zip_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, required=True, help="the repository")
    parser.add_argument("--module", type=Path, required=True, help="the game's module (.js, its .wasm beside)")
    parser.add_argument("--layout-printer", type=Path, required=True, help="the layout printer, for node")
    parser.add_argument("--node", default="node")
    parser.add_argument("--site", type=Path, required=True, help="the folder to write (emptied first)")
    parser.add_argument("--zip", type=Path, required=True)
    parser.add_argument("--epoch", type=int, required=True, help="the release time, seconds since 1970")
    args = parser.parse_args()

    root, site = args.root, args.site
    if site.exists():
        shutil.rmtree(site)
    shutil.copytree(root / "web/page", site)
    for built in (args.module, args.module.with_suffix(".wasm")):
        shutil.copyfile(built, site / built.name)
    ids, cues = resource_ids(root), cue_numbers(root)
    write_layout(site, args.layout_printer, args.node)
    write_resources_module(site, ids, cues)
    fill_face_preload(site, ids)
    copy_pictures(root, site)
    copy_sounds(root, site, ids, cues)
    copy_help(root, site)
    copy_icons(root, site, ids)
    fill_service_worker(site)
    write_zip(site, args.zip, args.epoch)


if __name__ == "__main__":
    main()
