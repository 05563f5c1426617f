#!/usr/bin/env python3
"""Draws the program icon from one list of shapes: as SVG (scalable) and as a
48 x 48 PNG, both beside this script (run it again after changing a shape); and,
with a size and a file name, as a PNG of that size drawn from the SVG's shapes,
smoothed, which the build makes for the web page's larger icons:

    make_icon.py 192 tvarolab-192.png
"""
import math
import os
import struct
import sys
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


# Rows sampled within each pixel; across a row, coverage is exact.
SUBROWS = 5


def outline(kind, x1, y1, x2, y2):
    """The shape as the SVG draws it, in icon units: a function from a height to
    the span it covers there, or None; twice for a box or an ellipse (its outer
    edge, the stroke's, and its inner one, the fill's), once for the line."""
    if kind == 'rect':
        def box(left, top, right, bottom):
            return lambda y: (left, right) if top <= y < bottom else None
        return [box(x1, y1, x2, y2), box(x1 + 1, y1 + 1, x2 - 1, y2 - 1)]
    if kind == 'ellipse':
        cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
        rx, ry = (x2 - x1 - 1) / 2, (y2 - y1 - 1) / 2

        def ellipse(grow):
            def span(y):
                d = (y - cy) / (ry + grow)
                if abs(d) >= 1:
                    return None
                half = (rx + grow) * math.sqrt(1 - d * d)
                return (cx - half, cx + half)
            return span
        return [ellipse(0.5), ellipse(-0.5)]
    # The line 2 units wide with square-cut ends, as a four-cornered polygon.
    ax, ay, bx, by = x1 + 1, y1 + 0.5, x2 + 1, y2 + 0.5
    length = math.hypot(bx - ax, by - ay)
    nx, ny = -(by - ay) / length, (bx - ax) / length
    corners = [(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)]

    def polygon(y):
        xs = []
        for (px, py), (qx, qy) in zip(corners, corners[1:] + corners[:1]):
            if (py <= y < qy) or (qy <= y < py):
                xs.append(px + (y - py) * (qx - px) / (qy - py))
        return (min(xs), max(xs)) if xs else None
    return [polygon]


def smooth_raster(size):
    """The SVG's shapes drawn at size x size pixels, each pixel as much of a
    shape's colour as the shape covers of it."""
    scale = size / SIZE
    # Premultiplied red, green, blue and alpha of each pixel, row by row.
    pixels = [[[0.0] * 4 for _ in range(size)] for _ in range(size)]
    for kind, x1, y1, x2, y2, fill, stroke in SHAPES:
        colours = [stroke, fill] if fill else [stroke]
        for span, colour in zip(outline(kind, x1, y1, x2, y2), colours):
            for y in range(size):
                # Whole pixels as steps up and down, summed along the row; the two ends as parts.
                steps, ends = [0.0] * (size + 1), [0.0] * (size + 1)
                first, last = size, 0
                for k in range(SUBROWS):
                    found = span((y + (k + 0.5) / SUBROWS) / scale)
                    if not found:
                        continue
                    left = min(max(found[0] * scale, 0), size)
                    right = min(max(found[1] * scale, 0), size)
                    if right <= left:
                        continue
                    i, j = int(left), int(right)
                    first, last = min(first, i), max(last, min(j + 1, size))
                    if i == j:
                        ends[i] += (right - left) / SUBROWS
                        continue
                    ends[i] += (i + 1 - left) / SUBROWS
                    ends[j] += (right - j) / SUBROWS
                    steps[i + 1] += 1 / SUBROWS
                    steps[j] -= 1 / SUBROWS
                row, whole = pixels[y], 0.0
                r, g, b = colour
                for x in range(first, last):
                    whole += steps[x]
                    a = min(whole + ends[x], 1.0)
                    if a > 0:
                        p, rest = row[x], 1 - a
                        p[0], p[1], p[2] = r * a + p[0] * rest, g * a + p[1] * rest, b * a + p[2] * rest
                        p[3] = 255 * a + p[3] * rest
    return [[tuple(0 if p[3] == 0 else round(p[c] * 255 / p[3]) for c in range(3)) + (round(p[3]),)
             for p in row] for row in pixels]


def write_png(path, pixels):
    raw = b''.join(b'\0' + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)))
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
    if len(sys.argv) == 3:
        write_png(sys.argv[2], smooth_raster(int(sys.argv[1])))
        sys.exit()
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, 'tvarolab.png'), raster())
    write_svg(os.path.join(here, 'tvarolab.svg'))
