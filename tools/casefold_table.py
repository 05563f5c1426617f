#!/usr/bin/env python3
"""Prints the table of lesson/casefold.cpp: Unicode's simple case folding of the 16-bit code
units, as runs. A run maps first .. last (every stride-th unit) to unit + delta.

Python has the full folding only; where that gives several characters, the simple folding is
the lower case when that is one character, else none. Unicode 15.1 added three simple foldings
that neither gives; they are added here, so the table is Unicode 15.1's from Python 3.11 on."""
import unicodedata

UNICODE_15_1 = {0x1FD3: 0x0390, 0x1FE3: 0x03B0, 0xFB05: 0xFB06}


def fold(unit):
    if unit in UNICODE_15_1:
        return UNICODE_15_1[unit]
    c = chr(unit)
    for candidate in (c.casefold(), c.lower()):
        if len(candidate) == 1:
            return ord(candidate)
    return unit


def runs():
    deltas = [(u, fold(u) - u) for u in range(0x10000)
              if not 0xD800 <= u <= 0xDFFF and fold(u) != u]
    out = []
    i = 0
    while i < len(deltas):
        first, delta = deltas[i]
        best = None
        for stride in (1, 2):
            j = i
            while j + 1 < len(deltas) and deltas[j + 1] == (deltas[j][0] + stride, delta):
                j += 1
            if best is None or j - i > best[1] - i:
                best = (stride, j)
        stride, j = best
        out.append((first, deltas[j][0], delta, stride))
        i = j + 1
    return out


print("// Unicode 15.1, from tools/casefold_table.py")
for first, last, delta, stride in runs():
    print(f"    {{0x{first:04X}, 0x{last:04X}, {delta}, {stride}}},")
