#!/usr/bin/env python3
"""Checks a compiled help file: check_chm.py morvandel-help.chm contents.hhc

Fails unless the file is an ITSF (CHM) archive whose title is
"morvandel-help", whose default topic is welcome.htm, and which holds every
page that the contents file lists.
"""
import re
import struct
import sys

TITLE = "morvandel-help"
DEFAULT_TOPIC = "welcome.htm"


def encint(data, pos):
    """Reads one variable-length integer of the CHM directory."""
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def read_directory(data):
    """Returns {name: (section, offset, length)} and the start of section 0."""
    if data[:4] != b"ITSF":
        raise ValueError("not an ITSF file")
    version = struct.unpack_from("<I", data, 4)[0]
    if version not in (2, 3):
        raise ValueError("unknown ITSF version %d" % version)
    dir_offset, dir_length = struct.unpack_from("<QQ", data, 0x48)
    content0 = struct.unpack_from("<Q", data, 0x58)[0] if version == 3 else dir_offset + dir_length
    if data[dir_offset:dir_offset + 4] != b"ITSP":
        raise ValueError("no ITSP directory header")
    header_length, = struct.unpack_from("<I", data, dir_offset + 8)
    chunk_size, = struct.unpack_from("<I", data, dir_offset + 0x10)
    chunk_count, = struct.unpack_from("<I", data, dir_offset + 0x2C)
    entries = {}
    for index in range(chunk_count):
        base = dir_offset + header_length + index * chunk_size
        if data[base:base + 4] != b"PMGL":
            continue
        free_space, = struct.unpack_from("<I", data, base + 4)
        pos, end = base + 0x14, base + chunk_size - free_space
        while pos < end:
            length, pos = encint(data, pos)
            name = data[pos:pos + length].decode("utf-8")
            pos += length
            section, pos = encint(data, pos)
            offset, pos = encint(data, pos)
            size, pos = encint(data, pos)
            entries[name] = (section, offset, size)
    return entries, content0


def system_records(data, entries, content0):
    """Returns the records of the uncompressed #SYSTEM file as {code: bytes}."""
    section, offset, size = entries["/#SYSTEM"]
    if section != 0:
        raise ValueError("#SYSTEM is not stored uncompressed")
    blob = data[content0 + offset:content0 + offset + size]
    records, pos = {}, 4
    while pos + 4 <= len(blob):
        code, length = struct.unpack_from("<HH", blob, pos)
        records[code] = blob[pos + 4:pos + 4 + length]
        pos += 4 + length
    return records


def text(record):
    return record.split(b"\0", 1)[0].decode("cp1252")


def main():
    chm_path, contents_path = sys.argv[1], sys.argv[2]
    try:
        data = open(chm_path, "rb").read()
    except OSError as error:
        print("FAIL: %s" % error)
        return 1
    problems = []
    try:
        entries, content0 = read_directory(data)
        records = system_records(data, entries, content0)
    except (ValueError, KeyError, IndexError, struct.error) as error:
        print("FAIL: %s is not a readable CHM file: %s" % (chm_path, error))
        return 1

    title = text(records.get(3, b""))
    if title != TITLE:
        problems.append("title is %r, expected %r" % (title, TITLE))
    topic = text(records.get(2, b""))
    if topic != DEFAULT_TOPIC:
        problems.append("default topic is %r, expected %r" % (topic, DEFAULT_TOPIC))

    contents = open(contents_path, encoding="cp1252").read()
    pages = set(re.findall(r'name="Local"\s+value="([^"#]+)', contents, re.IGNORECASE))
    if not pages:
        problems.append("the contents file lists no pages")
    for page in sorted(pages):
        if "/" + page.lower() not in {name.lower() for name in entries}:
            problems.append("page %s of the contents is missing from the CHM" % page)

    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        return 1
    print("OK: %s, title %r, default topic %s, %d contents pages present"
          % (chm_path, title, topic, len(pages)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
