#!/usr/bin/env python3
"""Checks an installed app icon: icon_check.py FILE SIZE

The file must be a SIZE x SIZE RGBA PNG showing the game's icon: transparent
corners (a rounded square), opaque in the middle, mostly the wall's green with
the jelly's blue in it. Prints what is wrong and exits 1.
"""
import os
import struct
import sys
import zlib

# The shared PNG reader is imported from the source tree, which keeps no bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop_png import read_png_pixels  # noqa: E402


def read_rgba(path):
    width, height, channels, rows = read_png_pixels(path)
    if channels != 4:
        raise ValueError("not 8-bit RGBA")
    return width, height, rows


def main():
    path, size = sys.argv[1], int(sys.argv[2])
    try:
        width, height, rows = read_rgba(path)
    except (ValueError, OSError, zlib.error, struct.error) as e:
        print(f"{path}: {e}")
        return 1
    problems = []
    if (width, height) != (size, size):
        problems.append(f"{width}x{height}, not {size}x{size}")
    else:
        pixel = lambda x, y: rows[y][4 * x:4 * x + 4]
        if any(pixel(x, y)[3] != 0 for x, y in [(0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)]):
            problems.append("the corners are not transparent")
        if pixel(size // 2, size // 2)[3] != 255:
            problems.append("the middle is not opaque")
        opaque = [p for row in rows for p in (row[i:i + 4] for i in range(0, len(row), 4)) if p[3] == 255]
        green = sum(1 for r, g, b, _ in opaque if g > r + 40 and g > b + 20)
        blue = sum(1 for r, g, b, _ in opaque if b > r + 80 and b > g + 80)
        if len(opaque) < 0.8 * size * size:
            problems.append(f"only {len(opaque)} of {size * size} pixels are opaque")
        if green < 0.45 * len(opaque):
            problems.append(f"the wall's green covers {green} of {len(opaque)} opaque pixels")
        if blue < 0.1 * len(opaque):
            problems.append(f"the jelly's blue covers {blue} of {len(opaque)} opaque pixels")
    for p in problems:
        print(f"{path}: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
