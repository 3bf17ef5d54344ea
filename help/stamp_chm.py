#!/usr/bin/env python3
"""Clears the compile-time stamps of a help file: stamp_chm.py morvandel-help.chm

chmcmd writes the time of day of the compilation into the ITSF header and into
record 10 of the #SYSTEM file. Neither is read by a viewer; cleared, the same
sources give the same help file byte for byte on every build.
"""
import struct
import sys

from check_chm import read_directory

ITSF_TIMESTAMP = 0x10
SYSTEM_TIMESTAMP = 10


def stamp_offsets(data):
    """The file offsets of the two 4-byte compile-time stamps."""
    entries, content0 = read_directory(data)
    section, offset, size = entries["/#SYSTEM"]
    if section != 0:
        raise ValueError("#SYSTEM is not stored uncompressed")
    start = content0 + offset
    pos = start + 4
    while pos + 4 <= start + size:
        code, length = struct.unpack_from("<HH", data, pos)
        if code == SYSTEM_TIMESTAMP and length == 4:
            return [ITSF_TIMESTAMP, pos + 4]
        pos += 4 + length
    raise ValueError("#SYSTEM holds no time stamp record")


def main():
    path = sys.argv[1]
    data = bytearray(open(path, "rb").read())
    if data[:4] != b"ITSF":
        print("stamp_chm: %s is not a CHM file" % path)
        return 1
    for offset in stamp_offsets(bytes(data)):
        data[offset:offset + 4] = bytes(4)
    open(path, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
