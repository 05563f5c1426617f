#!/usr/bin/env python3
"""Starts the installed lesson (inside an X server, from the current folder) and
checks what the student would see: its window "Tvarolab" opened, no error
dialog beside it, the drawing area framed and the command selector showing text.
"""
import struct
import subprocess
import sys
import time


def visible_windows(name):
    """The visible windows titled exactly name (xdotool itself matches without regard to case)."""
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % name],
                           capture_output=True, text=True)
    return [window for window in found.stdout.split()
            if subprocess.run(['xdotool', 'getwindowname', window], capture_output=True,
                              text=True).stdout.rstrip('\n') == name]


def grab(window):
    """The window's pixels as rows of (r, g, b), read from xwd's ZPixmap output."""
    data = subprocess.run(['xwd', '-silent', '-id', window], capture_output=True, check=True).stdout
    header = struct.unpack('>25I', data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        sys.exit('unexpected xwd pixel size %d' % bits_per_pixel)
    pixels = data[header_size + 12 * ncolors:]
    layout = '<I' if byte_order == 0 else '>I'

    def pixel(x, y):
        value = struct.unpack_from(layout, pixels, y * bytes_per_line + 4 * x)[0]
        return value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF

    return width, height, pixel


def main():
    program = subprocess.Popen(['tvarolab'])
    try:
        window = None
        for _ in range(100):
            if program.poll() is not None:
                sys.exit('tvarolab ended early with status %d' % program.returncode)
            windows = visible_windows('Tvarolab')
            if windows:
                window = windows[0]
                break
            time.sleep(0.1)
        if not window:
            sys.exit('no window "Tvarolab" appeared')
        time.sleep(1.0)  # let it paint
        if visible_windows('tvarolab'):
            sys.exit('an error dialog opened beside the window')
        width, height, pixel = grab(window)
        if (width, height) != (800, 600):
            sys.exit('window is %d x %d, not 800 x 600' % (width, height))
        if pixel(11, 21) != (0, 0, 0) or pixel(80, 200) != (255, 255, 255):
            sys.exit('the drawing area is not a white field in a black frame')
        # The command selector (171, 203, 329 wide) shows its prompt: dark text pixels.
        dark = sum(1 for y in range(205, 220) for x in range(175, 400) if sum(pixel(x, y)) < 200)
        if dark < 20:
            sys.exit('the command selector shows no text')
        print('window "Tvarolab" open, set up and drawn')
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == '__main__':
    main()
