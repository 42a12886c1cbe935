#!/usr/bin/env python3
"""Packs the program's icon for Windows: the drawn 32 x 32 icon of resources/kestrom.ico and the
rendered sizes of resources/icons/ (as PNG entries, which Windows reads since Vista) into one .ico.
Usage: pack_icon.py OUTPUT.ico DRAWN.ico PNG..."""
import struct
import sys


def ico_entries(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<HHH", data, 0)[2]
    for index in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * index)
        yield width, height, colours, planes, bits, data[offset:offset + size]


def png_entry(path):
    data = open(path, "rb").read()
    width, height = struct.unpack_from(">II", data, 16)
    # 256 pixels are written as 0 in the directory.
    return width % 256, height % 256, 0, 1, 32, data


def main(output, drawn, pngs):
    entries = list(ico_entries(drawn)) + [png_entry(path) for path in pngs]
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(header) + 16 * len(entries)
    directory = b""
    for width, height, colours, planes, bits, data in entries:
        directory += struct.pack("<BBBBHHII", width, height, colours, 0, planes, bits, len(data),
                                 offset)
        offset += len(data)
    with open(output, "wb") as ico:
        ico.write(header + directory + b"".join(entry[5] for entry in entries))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
