#!/usr/bin/python3
"""Checks every file in resources/ against the program's resource catalogue.

Run from the repository root:  /usr/bin/python3 tools/resources/check_resources.py [folder]

The expected ids, sizes and formats are written out here on their own, not
taken from the generator, so a slip in the generator's tables is caught.
Each file is read byte by byte: bitmaps must be 24-bit bottom-up
uncompressed BMPs, sounds uncompressed PCM waves of the exact length, icons
one 32x32 256-colour image with a transparency mask.
"""

import math
import struct
import sys
from pathlib import Path

BITMAPS = {
    40: (800, 544),
    100: (120, 36), 240: (120, 36), 310: (120, 36), 350: (120, 36),
    450: (120, 36), 500: (120, 36), 600: (120, 36), 650: (120, 36),
    750: (120, 36), 800: (120, 36), 900: (120, 36), 950: (120, 36),
    4400: (120, 36), 4500: (120, 36),
    1050: (23, 20), 1100: (23, 20), 1200: (23, 20), 1250: (23, 20),
    1350: (23, 20), 1400: (23, 18),
    4250: (35, 35), 4300: (35, 35),
    4580: (139, 36),
    1760: (81, 66), 1790: (81, 66),
}

# id: (channels, bits per sample, sample rate, length in ms)
SOUNDS = {
    1480: (1, 16, 22050, 31),
    1520: (1, 8, 8000, 283),
    1560: (2, 16, 22050, 209),
    1590: (2, 16, 22050, 687),
    1620: (2, 16, 22050, 549),
    1650: (2, 16, 22050, 949),
    1680: (2, 16, 22050, 734),
    1710: (2, 16, 22050, 1158),
    1740: (2, 16, 22050, 927),
}

ICONS = (8, 16)
# The generated files live in these folders; anything else in resources/
# (the resource script, its build file) is not the generator's.
GENERATED_FOLDERS = ("bitmaps", "sounds", "icons")
LAUNCHER_PNGS = {f"morvandel-{side}.png": side for side in (16, 22, 24, 32, 48, 64, 128, 256)}

PEAK_RANGE_DBFS = (-4.0, -2.0)     # sounds are levelled at about -3 dBFS
EDGE_LIMIT = 0.02                  # first and last sample: near silence, no click


def expected_files():
    names = {f"bitmaps/{i}.bmp" for i in BITMAPS}
    names |= {f"sounds/{i}.wav" for i in SOUNDS}
    names |= {f"icons/{i}.ico" for i in ICONS}
    names |= {f"icons/{name}" for name in LAUNCHER_PNGS}
    return names


# -- bitmaps -----------------------------------------------------------------
def check_bmp(data, size):
    if data[:2] != b"BM":
        return ["not a BMP"]
    file_size, _, offset = struct.unpack_from("<IIi", data, 2)
    header, width, height, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    problems = []
    if file_size != len(data):
        problems.append(f"header says {file_size} bytes, file has {len(data)}")
    if header < 40:
        problems.append(f"info header of {header} bytes")
    if (width, height) != size:
        problems.append(f"{width}x{height}, expected {size[0]}x{size[1]}"
                        + (" (negative height: top-down)" if height < 0 else ""))
    if planes != 1 or bpp != 24 or compression != 0:
        problems.append(f"planes {planes}, {bpp} bits, compression {compression}: "
                        "expected 1 plane, 24 bits, uncompressed")
    stride = (width * 3 + 3) // 4 * 4
    if offset + stride * abs(height) != len(data):
        problems.append("pixel data does not fill the file exactly")
    return problems


# -- sounds ------------------------------------------------------------------
def _chunks(data):
    pos = 12
    while pos + 8 <= len(data):
        tag, size = struct.unpack_from("<4sI", data, pos)
        yield tag, data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)


def _samples(body, bits):
    if bits == 8:
        return [(b - 128) / 128 for b in body]
    return [v / 32768 for v in struct.unpack("<%dh" % (len(body) // 2), body)]


def check_wav(data, fmt):
    channels, bits, rate, ms = fmt
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return ["not a RIFF WAVE file"]
    problems = []
    if struct.unpack_from("<I", data, 4)[0] != len(data) - 8:
        problems.append("RIFF size does not match the file")
    chunks = dict(_chunks(data))
    if b"fmt " not in chunks or b"data" not in chunks:
        return problems + ["missing fmt or data chunk"]
    tag, ch, sr, byte_rate, align, bps = struct.unpack_from("<HHIIHH", chunks[b"fmt "])
    if (tag, ch, sr, bps) != (1, channels, rate, bits):
        problems.append(f"format {tag}: {ch} ch {sr} Hz {bps} bit, expected PCM "
                        f"{channels} ch {rate} Hz {bits} bit")
        return problems
    if align != ch * bps // 8 or byte_rate != sr * align:
        problems.append("block align or byte rate inconsistent")
    frames = (rate * ms + 500) // 1000
    got = len(chunks[b"data"]) // align
    if got != frames:
        problems.append(f"{got} frames ({got * 1000 / rate:.1f} ms), expected {frames} ({ms} ms)")

    samples = _samples(chunks[b"data"], bits)
    full_scale = max(abs(v) for v in samples)
    if full_scale >= (32767 / 32768 if bits == 16 else 127 / 128):
        problems.append("clipped: samples reach full scale")
    peak_db = 20 * math.log10(full_scale) if full_scale else -math.inf
    lo, hi = PEAK_RANGE_DBFS
    if not lo <= peak_db <= hi:
        problems.append(f"peak {peak_db:.1f} dBFS, expected {lo} to {hi}")
    edges = samples[:channels] + samples[-channels:]
    if max(abs(v) for v in edges) > EDGE_LIMIT:
        problems.append("sound starts or ends away from silence (a click)")
    return problems


# -- icons -------------------------------------------------------------------
def check_ico(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 1):
        return [f"icon directory {reserved}/{kind}/{count}: expected one icon"]
    w, h, colours, _, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    problems = []
    if (w, h, colours, planes, bpp) != (32, 32, 0, 1, 8):
        problems.append(f"entry {w}x{h}, {colours} colours, {planes} planes, {bpp} bits: "
                        "expected 32x32, 256 colours, 8 bits")
    if offset + size != len(data):
        problems.append("image does not end the file exactly")
    hdr, bw, bh, bplanes, bbpp, comp = struct.unpack_from("<IiiHHI", data, offset)
    if (hdr, bw, bh, bplanes, bbpp, comp) != (40, 32, 64, 1, 8, 0):
        problems.append("image header is not a 32x32 8-bit BI_RGB icon bitmap")
    if size != 40 + 256 * 4 + 32 * 32 + 32 * 4:
        problems.append(f"image of {size} bytes: expected header, 256-colour palette, "
                        "colour bits and transparency mask")
    return problems


def check_png(path, side):
    from PIL import Image
    with Image.open(path) as im:
        if im.format != "PNG" or im.size != (side, side) or im.mode != "RGBA":
            return [f"{im.format} {im.size} {im.mode}: expected a {side}x{side} RGBA PNG"]
    return []


# -- all ---------------------------------------------------------------------
def check(root):
    """A list of problems found in the resource folder; empty when all is well."""
    root = Path(root)
    problems = []
    present = {str(p.relative_to(root)) for folder in GENERATED_FOLDERS
               for p in (root / folder).rglob("*") if p.is_file()}
    for name in sorted(expected_files() - present):
        problems.append(f"{name}: missing")
    for name in sorted(present - expected_files()):
        problems.append(f"{name}: not in the catalogue")

    def report(name, found):
        problems.extend(f"{name}: {p}" for p in found)

    for ident, size in BITMAPS.items():
        name = f"bitmaps/{ident}.bmp"
        if name in present:
            report(name, check_bmp((root / name).read_bytes(), size))
    for ident, fmt in SOUNDS.items():
        name = f"sounds/{ident}.wav"
        if name in present:
            report(name, check_wav((root / name).read_bytes(), fmt))
    for ident in ICONS:
        name = f"icons/{ident}.ico"
        if name in present:
            report(name, check_ico((root / name).read_bytes()))
    for png, side in LAUNCHER_PNGS.items():
        name = f"icons/{png}"
        if name in present:
            report(name, check_png(root / name, side))
    return problems


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
    problems = check(root)
    for p in problems:
        print(p)
    total = len(expected_files())
    if problems:
        print(f"{len(problems)} problem(s) in {root}")
        return 1
    print(f"{total} files match the catalogue")
    return 0


if __name__ == "__main__":
    sys.exit(main())
