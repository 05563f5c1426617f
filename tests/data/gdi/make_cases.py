#!/usr/bin/env python3
"""Writes the scenario files of the reference corpus (see README.md).

    make_cases.py OUTDIR                 shapes.txt, lines.txt and random.txt
    make_cases.py --random SEED N FILE   N random drawings from SEED, for exploring

Every scenario starts with the clearing rectangle of the update pass. Colours
are RRGGBB. The same arguments always write the same files.
"""
import random
import sys

CLEAR = ["pen 000000 solid 1", "brush FFFFFF solid", "rect 0 0 150 425"]
W, H = 150, 425

# The option tables' values, as RRGGBB.
PEN_COLOURS = ["000000", "FF0000", "0000FF", "008000", "FFFF00", "800080", "808080"]
BRUSH_COLOURS = PEN_COLOURS + ["FFFFFF"]
PEN_STYLES = ["solid", "dash", "dot", "dashdot", "dashdotdot"]
BRUSH_STYLES = ["solid", "clear", "bdiagonal", "fdiagonal", "cross", "diagcross", "horizontal", "vertical"]
HATCHES = BRUSH_STYLES[2:]


def scenario(name, ops):
    return ["# " + name] + CLEAR + ops + [""]


# ---- every small box, sheet by sheet: 7 x 20 cells of 21 pixels, one box in each

PITCH = 21
BRUSHES = {"solid": "brush FFFF00 solid", "clear": "brush 000000 clear", "hatch": "brush 0000FF diagcross"}


def cells():
    for row in range(H // PITCH):
        for col in range(W // PITCH):
            yield 2 + col * PITCH, 2 + row * PITCH


def box_ops(shape, x, y, w, h, reversed_):
    x1, y1, x2, y2 = x, y, x + w, y + h
    if reversed_:
        x1, y1, x2, y2 = x2, y2, x1, y1
    return "%s %d %d %d %d" % (shape, x1, y1, x2, y2)


def small_shapes():
    out = []
    # (pen, brush) pairs: every width with each kind of brush, a styled pen, no pen.
    pens = [("w%d" % w, "pen FF0000 solid %d" % w) for w in (1, 2, 3)]
    pens.append(("dash", "pen FF0000 dash 1"))
    pens.append(("nopen", "pen FF0000 clear 1"))
    boxes = [(w, h) for h in range(17) for w in range(17)]
    for shape in ("rect", "ellipse"):
        for pen_name, pen in pens:
            for brush_name, brush in BRUSHES.items():
                for order in ("fwd", "rev"):
                    for sheet in range(0, len(boxes), 140):
                        ops = [pen, brush]
                        for (x, y), (w, h) in zip(cells(), boxes[sheet:sheet + 140]):
                            ops.append(box_ops(shape, x, y, w, h, order == "rev"))
                        out += scenario("%s_%s_%s_%s_%d" % (shape, pen_name, brush_name, order, sheet // 140), ops)
    return out


def edge_shapes():
    """Boxes cut by each edge of the bitmap, the edge at every depth into them."""
    out = []
    sizes = [(13, 9), (8, 16), (5, 4), (16, 16), (3, 3)]
    for shape in ("rect", "ellipse"):
        for width in (1, 2, 3):
            for brush_name, brush in BRUSHES.items():
                pen = "pen FF0000 solid %d" % width
                # Left and right: the box's left side from 2 outside to past its far side.
                ops = [pen, brush]
                i = 0
                for w, h in sizes:
                    for depth in range(-1, w + 2):
                        if i >= 2 * (H // PITCH):
                            break
                        y = 2 + (i // 2) * PITCH
                        x = -depth if i % 2 == 0 else W - w + depth
                        ops.append(box_ops(shape, x, y, w, h, i % 4 >= 2))
                        i += 1
                out += scenario("edge_lr_%s_w%d_%s" % (shape, width, brush_name), ops)
                # Top and bottom, seven boxes a side in each sheet.
                cuts = [(w, h, depth) for w, h in sizes for depth in range(-1, h + 2)]
                for sheet in range(0, len(cuts), 14):
                    ops = [pen, brush]
                    for j, (w, h, depth) in enumerate(cuts[sheet:sheet + 14]):
                        x = 2 + (j // 2) * PITCH
                        y = -depth if j % 2 == 0 else H - h + depth
                        ops.append(box_ops(shape, x, y, w, h, j % 4 >= 2))
                    out += scenario("edge_tb_%s_w%d_%s_%d" % (shape, width, brush_name, sheet // 14), ops)
    return out


# ---- lines

def lines():
    out = []
    for width in (2, 3):
        pen = "pen FF0000 solid %d" % width
        # Every short vector up to 8 pixels: all octants and every slope with a small denominator.
        vectors = [(dx, dy) for dy in range(-8, 9) for dx in range(-8, 9)]
        pitch = 21
        per_sheet = (W // pitch) * (H // pitch)
        for sheet in range(0, len(vectors), per_sheet):
            ops = [pen, "brush FFFFFF solid"]
            for (x, y), (dx, dy) in zip(cells(), vectors[sheet:sheet + per_sheet]):
                cx, cy = x + 9, y + 9
                ops += ["moveto %d %d" % (cx, cy), "lineto %d %d" % (cx + dx, cy + dy)]
            out += scenario("short_w%d_%d" % (width, sheet // per_sheet), ops)
        # Long lines through the middle at 64 directions, both ways round.
        for k in range(64):
            import math
            a = 2 * math.pi * k / 64
            x1, y1 = 75 + round(70 * math.cos(a)), 212 + round(200 * math.sin(a))
            x0, y0 = 150 - x1, 425 - y1
            out += scenario("long_w%d_%02d" % (width, k), [pen, "brush FFFFFF solid",
                                                            "moveto %d %d" % (x0, y0), "lineto %d %d" % (x1, y1)])
        # Chains of two segments, from a seeded generator, in cells.
        rnd = random.Random(1000 + width)
        for sheet in range(4):
            ops = [pen, "brush FFFFFF solid"]
            for x, y in cells():
                cx, cy = x + 9, y + 9
                a = (cx + rnd.randint(-8, 8), cy + rnd.randint(-8, 8))
                b = (cx + rnd.randint(-8, 8), cy + rnd.randint(-8, 8))
                ops += ["moveto %d %d" % a, "lineto %d %d" % (cx, cy), "lineto %d %d" % b]
            out += scenario("chain_w%d_%d" % (width, sheet), ops)
        # End caps at and beyond each edge of the bitmap.
        ops = [pen, "brush FFFFFF solid"]
        for i, e in enumerate((-2, -1, 0, 1, 2)):
            y = 20 + 30 * i
            ops += ["moveto %d %d" % (e, y), "lineto %d %d" % (40, y + 7)]
            ops += ["moveto %d %d" % (W - 1 + e, y), "lineto %d %d" % (110, y + 13)]
            x = 20 + 25 * i
            ops += ["moveto %d %d" % (x, e), "lineto %d %d" % (x + 9, 60)]
            ops += ["moveto %d %d" % (x, H - 1 + e), "lineto %d %d" % (x + 5, 360)]
        out += scenario("caps_edges_w%d" % width, ops)
    return out


# ---- random drawings over the lesson's whole input space

def coordinate(rnd, top):
    """A slider position: mostly anywhere, sometimes at the ends of its range."""
    if rnd.random() < 0.1:
        return rnd.choice([0, 1, top - 1, top])
    return rnd.randint(0, top)


def near(rnd, value, top):
    """Another slider position, sometimes equal to or just beside the first."""
    if rnd.random() < 0.15:
        return min(top, max(0, value + rnd.choice([-2, -1, 0, 1, 2])))
    return coordinate(rnd, top)


def random_drawing(rnd):
    """One update pass: the properties a student may have chosen (or not), then one command."""
    pen_colour = rnd.choice(PEN_COLOURS) if rnd.random() < 0.7 else "000000"
    pen_style = rnd.choice(PEN_STYLES) if rnd.random() < 0.7 else "solid"
    if rnd.random() < 0.03:
        pen_style = "clear"
    pen_width = rnd.choice([1, 2, 3]) if rnd.random() < 0.7 else 1
    # The brush style comes first, then the colour: a colour makes a clear brush solid.
    style = rnd.choice(BRUSH_STYLES) if rnd.random() < 0.7 else "solid"
    colour = rnd.choice(BRUSH_COLOURS) if rnd.random() < 0.7 else None
    if style == "clear":
        style, colour = ("solid", colour) if colour else ("clear", "FFFFFF")
    colour = colour or "FFFFFF"
    ops = ["pen %s %s %d" % (pen_colour, pen_style, pen_width), "brush %s %s" % (colour, style)]
    x0, y0 = coordinate(rnd, 150), coordinate(rnd, 300)
    x1, y1 = near(rnd, x0, 150), near(rnd, y0, 300)
    command = rnd.choices(["moveto", "line", "rect", "ellipse", "pixel"], [1, 6, 5, 7, 1])[0]
    if command == "moveto":
        ops.append("moveto %d %d" % (x0, y0))
    elif command == "line":
        ops += ["moveto %d %d" % (x0, y0), "lineto %d %d" % (x1, y1)]
    elif command in ("rect", "ellipse"):
        ops.append("%s %d %d %d %d" % (command, x0, y0, x1, y1))
    else:
        r, g, b = rnd.randrange(180), rnd.randrange(100), rnd.randrange(10)
        ops.append("pixel %d %d %02X%02X%02X" % (x0, y0, r, g, b))
    return ops


def random_set(seed, count, prefix):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        out += scenario("%s%05d" % (prefix, i), random_drawing(rnd))
    return out


def write(path, lines_, title):
    with open(path, "w") as f:
        f.write("## %s (written by make_cases.py)\n\n" % title)
        f.write("\n".join(lines_))


def main(argv):
    if len(argv) == 5 and argv[1] == "--random":
        write(argv[4], random_set(int(argv[2]), int(argv[3]), "r%s_" % argv[2]), "random drawings, seed " + argv[2])
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    write(out + "/shapes.txt", small_shapes() + edge_shapes(), "every small box, and boxes cut by the edges")
    write(out + "/lines.txt", lines(), "wide lines: short vectors, long lines, chains, caps at the edges")
    write(out + "/random.txt", random_set(20261216, 3200, "random_"), "random drawings of the update pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
