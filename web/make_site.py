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
import html
import io
import re
import shutil
import subprocess
import time
import zipfile
from pathlib import Path

from PIL import Image, ImageChops

# What the page needs from the resource identifiers (resources/resource_ids.h), by its name there.
PICTURE_NAMES = {"face": "IDB_BACKGROUND", "markX": "IDB_MARK_X", "markO": "IDB_MARK_O"}
SERVICE_WORKER = "sw.js"
SERVICE_WORKER_LIST = "const SiteFiles = null; // the site's files and their digest, filled in by make_site.py"
START_PRELOADS = "<!-- what start.js needs, preloaded: written by make_site.py -->"
PRELOADS = "<!-- what the page needs first, preloaded after the face's pictures: written by make_site.py -->"
FACE_MARKUP = "<!-- the face: written by make_site.py -->"
FACE_PLACES = "/* the face's size and its controls' places: written by make_site.py */"


def cue_numbers(root):
    """{name: number} of the game's sound cues (enum class Cue of game/cue.h)."""
    text = (root / "game/cue.h").read_text()
    body = re.search(r"enum class Cue \{(.*?)\};", text, re.S).group(1)
    return {name: int(value) for name, value in re.findall(r"^\s*(\w+) = (\d+),", body, re.M)}


def resource_ids(root):
    """{name: number} of the #defines of resources/resource_ids.h."""
    text = (root / "resources/resource_ids.h").read_text()
    return {name: int(value) for name, value in re.findall(r"^#define (ID\w+) (\d+)", text, re.M)}


def smallest_png(picture):
    """The fewest bytes of PNG that decode to PICTURE's very pixels: optimised, and with a palette of
    its own colours when it has no more than 256 and that is smaller."""
    candidates = [picture]
    colours = picture.getcolors(256)
    if colours:
        candidates.append(picture.quantize(len(colours), method=Image.Quantize.MAXCOVERAGE, dither=Image.Dither.NONE))
    best = None
    for candidate in candidates:
        data = io.BytesIO()
        candidate.save(data, format="PNG", optimize=True)
        with Image.open(io.BytesIO(data.getvalue())) as back:
            exact = ImageChops.difference(back.convert("RGB"), picture).getbbox() is None
        if exact and (best is None or len(data.getvalue()) < len(best)):
            best = data.getvalue()
    return best


def copy_pictures(root, site):
    """Every bitmap of the program, losslessly as PNG under its identifier, in as few bytes as that
    allows (lossless WebP would be about a quarter smaller, under other names than the page's
    contract gives)."""
    folder = site / "pictures"
    folder.mkdir()
    for bitmap in sorted((root / "resources/bitmaps").glob("*.bmp")):
        with Image.open(bitmap) as picture:
            (folder / f"{bitmap.stem}.png").write_bytes(smallest_png(picture.convert("RGB")))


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


def write_resources_module(site, ids, cues, offline):
    """resources.js: the pictures and the cues the page names, as the code defines them, and whether
    the page registers its service worker."""
    pictures = ", ".join(f"{key}: {ids[name]}" for key, name in PICTURE_NAMES.items())
    numbers = ", ".join(f"{name}: {number}" for name, number in cues.items())
    (site / "resources.js").write_text(
        "// Written by make_site.py from resources/resource_ids.h and game/cue.h; do not edit.\n"
        f"export const Pictures = {{ {pictures} }};\n"
        f"export const Cues = {{ {numbers} }};\n"
        f"export const Offline = {'true' if offline else 'false'};\n")


def fill(path, placeholder, filled):
    """Puts FILLED where the file's placeholder line stands; a file without one is a broken build."""
    text = path.read_text()
    if placeholder not in text:
        raise SystemExit(f"make_site: {path} has no line '{placeholder}'")
    path.write_text(text.replace(placeholder, filled))


def parse_layout(text):
    """The lines of layout.txt (KIND [NAME] NUMBERS...) as (kind, name, numbers), in their order."""
    for line in text.splitlines():
        words = line.split()
        if words and not line.startswith("#"):
            named = len(words) > 1 and not words[1].lstrip("-").isdigit()
            yield words[0], words[1] if named else None, [int(w) for w in words[2 if named else 1:]]


def start_texts(root):
    """{name: text} of the status line's texts, as the game's code prints them (tools/drive/rules.txt)."""
    lines = (root / "tools/drive/rules.txt").read_text().splitlines()
    return {line.split("\t")[1]: line.split("\t")[2] for line in lines if line.startswith("status\t")}


def face(layout_text, ids, status_text):
    """The face as index.html holds it, and its places as style.css gives them (the page's policy
    allows no style attribute), in the window's order of creation: the face picture, the score boxes
    (0, the totals at start), the speaker, the buttons, the 25 cells (row by row in a grid, for a
    screen reader), and the status line last, over the marks. The page's scripts attach to these
    elements (face.js), and name them for a screen reader."""
    lines = list(parse_layout(layout_text))
    first = {kind: numbers for kind, _, numbers in lines}
    width, height = first["window"]
    background = ids[PICTURE_NAMES["face"]]
    places = {}  # selector: rectangle

    def picture(number, extra=""):
        # The pictures shown at start are asked for first (the face is hidden until they are decoded).
        return f'<img src="pictures/{number}.png" alt="" draggable="false"{extra}>'

    def placed(selector, rectangle, element):
        places[selector] = rectangle
        return element

    shown = ' fetchpriority="high"'
    elements = [placed(f'[data-picture="{background}"]', (0, 0, width, height),
                       picture(background, f'{shown} data-picture="{background}"'))]
    elements += [placed(f'[data-score="{name}"]', numbers,
                        f'<div class="score" role="group" data-score="{name}">0</div>')
                 for kind, name, numbers in lines if kind == "score"]
    elements.append(placed('[data-control="speaker"]', first["speaker"][:4],
                           picture(first["speaker"][4], f'{shown} data-control="speaker"')))
    elements += [placed(f'[data-control="{name}"]', numbers[:4],
                        f'<button type="button" data-control="{name}">{picture(numbers[4], shown)}</button>')
                 for kind, name, numbers in lines if kind == "button"]
    rows = []
    for row, y in enumerate(first["cell_rows"]):
        cells = []
        for column, x in enumerate(first["cell_columns"]):
            n = row * len(first["cell_columns"]) + column + 1
            cells.append(placed(f'[data-cell="{n}"]', (x, y, *first["cell_size"]),
                                f'<div class="cell" role="gridcell" data-cell="{n}">'
                                f'{picture(ids[PICTURE_NAMES["markX"]], " hidden")}</div>'))
        rows.append('<div class="row" role="row">' + "".join(cells) + "</div>")
    elements.append('<div class="grid" role="grid">\n      ' + "\n      ".join(rows) + "\n    </div>")
    elements.append(placed('[data-control="status_line"]', first["status_line"],
                           f'<div class="status" role="status" data-control="status_line">{html.escape(status_text)}</div>'))
    markup = "\n".join(f"    {element}" for element in elements)
    css = [f"#face {{ width: {width}px; height: {height}px; }}"]
    css += [f"#face {selector} {{ left: {x}px; top: {y}px; width: {w}px; height: {h}px; }}"
            for selector, (x, y, w, h) in places.items()]
    return markup, "\n".join(css)


def hidden_pictures(layout_text, ids):
    """The pictures the face can show that it does not show at start: the marks, the pressed buttons."""
    pressed = [numbers[5] for kind, _, numbers in parse_layout(layout_text) if kind == "button"]
    return [ids[PICTURE_NAMES["markX"]], ids[PICTURE_NAMES["markO"]], *pressed]


def imports(site, module):
    """The page's modules that MODULE imports, and theirs, in the order first named."""
    found = []
    for name in re.findall(r"^import .* from '\./([\w.]+)';$", (site / module).read_text(), re.M):
        for each in [name, *imports(site, name)]:
            if each not in found:
                found.append(each)
    return found


def fill_page(site, root, ids):
    """index.html: the face as markup (its places in style.css); what start.js needs to show it
    preloaded at once (its modules and layout.txt); and after the face, so that the pictures it shows
    are asked for first, the pictures it can show later (start.js waits for them too), the rest of the
    page's modules and the .wasm, so that they come with the pictures rather than one after another
    as the modules' imports name them."""
    markup, places = face((site / "layout.txt").read_text(), ids, start_texts(root)["START"])
    fill(site / "index.html", FACE_MARKUP, markup)
    fill(site / "style.css", FACE_PLACES, places)
    first = imports(site, "start.js")
    later = [name for name in imports(site, "main.js") if name not in first + ["start.js"]]
    modules = lambda names: [f'<link rel="modulepreload" href="{name}">' for name in names]
    fill(site / "index.html", START_PRELOADS,
         "\n".join(['<link rel="preload" href="layout.txt" as="fetch" crossorigin>', *modules(first)]))
    pictures = [f'<link rel="preload" as="image" href="pictures/{n}.png" fetchpriority="high">'
                for n in hidden_pictures((site / "layout.txt").read_text(), ids)]
    fill(site / "index.html", PRELOADS, "\n".join(
        [*pictures, *modules(later), '<link rel="preload" href="morvandel.wasm" as="fetch" crossorigin>']))


def write_layout(site, printer, node):
    layout = subprocess.run([node, str(printer)], check=True, capture_output=True, text=True).stdout
    (site / "layout.txt").write_text(layout)


def site_files(site):
    return sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())


def worker_list(site):
    """The service worker's list line: every file of the site but the worker, with the SHA-256 of its
    bytes (the worker takes each file only with those bytes), and a version made of them all: a new
    build is a new list, so the browser takes the new worker, which replaces the kept files."""
    files = {name: hashlib.sha256((site / name).read_bytes()).hexdigest()
             for name in site_files(site) if name != SERVICE_WORKER}
    version = hashlib.sha256("".join(f"{name}\0{digest}\n" for name, digest in files.items()).encode())
    listed = ", ".join(f'"{name}": "{digest}"' for name, digest in files.items())
    return f'const SiteFiles = {{ version: "{version.hexdigest()[:16]}", files: {{ {listed} }} }};'


def fill_service_worker(site):
    fill(site / SERVICE_WORKER, SERVICE_WORKER_LIST, worker_list(site))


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
    parser.add_argument("--retire-worker", action="store_true",
                        help="no offline play: the page registers no worker, and sw.js retires an earlier one")
    args = parser.parse_args()

    root, site = args.root, args.site
    if site.exists():
        shutil.rmtree(site)
    shutil.copytree(root / "web/page", site)
    for built in (args.module, args.module.with_suffix(".wasm")):
        shutil.copyfile(built, site / built.name)
    ids, cues = resource_ids(root), cue_numbers(root)
    write_layout(site, args.layout_printer, args.node)
    write_resources_module(site, ids, cues, not args.retire_worker)
    fill_page(site, root, ids)
    copy_pictures(root, site)
    copy_sounds(root, site, ids, cues)
    copy_help(root, site)
    copy_icons(root, site, ids)
    if args.retire_worker:
        shutil.copyfile(root / "web/retired_sw.js", site / SERVICE_WORKER)
    else:
        fill_service_worker(site)
    write_zip(site, args.zip, args.epoch)


if __name__ == "__main__":
    main()
