#!/usr/bin/env python3
"""Draws the five 24 x 24 button glyphs as 24-bit BMPs beside this script.

The bottom-left pixel is the background colour, which the program makes
transparent. Run it again after changing a shape.
"""
import os
import struct

SIZE = 24
BACKGROUND = (255, 0, 255)
NAVY = (24, 64, 160)
GREEN = (24, 150, 48)
RED = (200, 32, 32)
OUTLINE = (16, 24, 48)


def triangle(pixels, tip_x, base_x, colour):
    """A triangle with its base at column base_x (rows 5..18) and its tip at tip_x."""
    top, bottom, mid = 5, 18, 11.5
    step = 1 if tip_x > base_x else -1
    length = abs(tip_x - base_x)
    for x in range(base_x, tip_x + step, step):
        half = (bottom - top) / 2 * (1 - abs(x - base_x) / length)
        for y in range(top, bottom + 1):
            if abs(y - mid) <= half + 0.01:
                pixels[y][x] = colour


def block(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = colour


def outline(pixels):
    """A one-pixel dark edge around every drawn shape, so it reads on any button face."""
    drawn = {(x, y) for y in range(SIZE) for x in range(SIZE) if pixels[y][x] != BACKGROUND}
    for x, y in drawn:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < SIZE and 0 <= ny < SIZE and (nx, ny) not in drawn:
                pixels[ny][nx] = OUTLINE


def glyph(draw):
    pixels = [[BACKGROUND] * SIZE for _ in range(SIZE)]
    draw(pixels)
    outline(pixels)
    return pixels


def write_bmp(path, pixels):
    row_size = (SIZE * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):  # bottom-up rows
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(row_size - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


GLYPHS = {
    'Pocatek.bmp': lambda p: (block(p, 4, 5, 6, 18, NAVY), triangle(p, 8, 14, NAVY), triangle(p, 13, 19, NAVY)),
    'KrokZpet.bmp': lambda p: triangle(p, 7, 16, NAVY),
    'Spustit.bmp': lambda p: triangle(p, 17, 7, GREEN),
    'Zastavit.bmp': lambda p: block(p, 6, 6, 17, 17, RED),
    'KrokVpred.bmp': lambda p: triangle(p, 16, 7, NAVY),
}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw in GLYPHS.items():
        write_bmp(os.path.join(here, name), glyph(draw))
