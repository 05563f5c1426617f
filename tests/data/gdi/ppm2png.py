#!/usr/bin/env python3
"""Converts the renderer's binary PPMs into PNGs (standard library only).

    ppm2png.py PPM_DIR PNG_DIR

Each picture becomes an indexed PNG when it has at most 256 colours, which keeps the
mostly white pictures of the corpus small; the pixels stay exactly as rendered.
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or depth != b"255" or len(pixels) != width * height * 3:
        raise ValueError("%s: not a 24-bit binary PPM" % path)
    return width, height, pixels


def png(width, height, pixels):
    colours = {}
    for i in range(0, len(pixels), 3):
        colours.setdefault(pixels[i:i + 3], len(colours))
        if len(colours) > 256:
            break
    if len(colours) <= 256:
        palette = b"".join(colours)
        index = bytes(colours[pixels[i:i + 3]] for i in range(0, len(pixels), 3))
        rows = b"".join(b"\0" + index[y * width:(y + 1) * width] for y in range(height))
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        extra = chunk(b"PLTE", palette)
    else:
        rows = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))
        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        extra = b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[2], exist_ok=True)
    for name in sorted(os.listdir(argv[1])):
        if name.endswith(".ppm"):
            with open(os.path.join(argv[2], name[:-4] + ".png"), "wb") as f:
                f.write(png(*read_ppm(os.path.join(argv[1], name))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
