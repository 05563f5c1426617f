#!/usr/bin/env python3
"""Draws the program icon twice from one list of shapes: as SVG (scalable) and
as a 48 x 48 PNG, both beside this script. Run it again after changing a shape.
"""
import os
import struct
import zlib

SIZE = 48
# (kind, x1, y1, x2, y2, fill, stroke): boxes cover x1 .. x2-1, like the lesson's canvas.
SHAPES = [
    ('rect', 2, 2, 46, 46, (255, 255, 180), (40, 40, 40)),
    ('rect', 7, 8, 29, 26, (200, 220, 255), (204, 0, 0)),
    ('ellipse', 18, 18, 42, 40, (40, 110, 220), (16, 40, 120)),
    ('line', 7, 40, 40, 7, None, (0, 128, 0)),
]


def inside_ellipse(x, y, x1, y1, x2, y2, shrink=0.0):
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    rx, ry = (x2 - x1) / 2 - shrink, (y2 - y1) / 2 - shrink
    return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0


def raster():
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for kind, x1, y1, x2, y2, fill, stroke in SHAPES:
        for y in range(SIZE):
            for x in range(SIZE):
                if kind == 'rect' and x1 <= x < x2 and y1 <= y < y2:
                    edge = x in (x1, x2 - 1) or y in (y1, y2 - 1)
                    pixels[y][x] = (stroke if edge else fill) + (255,)
                elif kind == 'ellipse' and inside_ellipse(x, y, x1, y1, x2, y2):
                    edge = not inside_ellipse(x, y, x1, y1, x2, y2, 1.0)
                    pixels[y][x] = (stroke if edge else fill) + (255,)
        if kind == 'line':
            steps = max(abs(x2 - x1), abs(y2 - y1))
            for i in range(steps + 1):
                x = round(x1 + (x2 - x1) * i / steps)
                y = round(y1 + (y2 - y1) * i / steps)
                for dx in (0, 1):
                    pixels[y][x + dx] = stroke + (255,)
    return pixels


def write_png(path, pixels):
    raw = b''.join(b'\0' + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def write_svg(path):
    def colour(c):
        return '#%02x%02x%02x' % c

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SIZE, SIZE, SIZE, SIZE)]
    for kind, x1, y1, x2, y2, fill, stroke in SHAPES:
        if kind == 'rect':
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s"/>'
                         % (x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1, colour(fill), colour(stroke)))
        elif kind == 'ellipse':
            parts.append('  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s"/>'
                         % ((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1 - 1) / 2, (y2 - y1 - 1) / 2,
                            colour(fill), colour(stroke)))
        else:
            parts.append('  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="2"/>'
                         % (x1 + 1, y1 + 0.5, x2 + 1, y2 + 0.5, colour(stroke)))
    parts.append('</svg>')
    with open(path, 'w') as f:
        f.write('\n'.join(parts) + '\n')


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, 'tvarolab.png'), raster())
    write_svg(os.path.join(here, 'tvarolab.svg'))
