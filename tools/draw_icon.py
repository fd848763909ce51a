#!/usr/bin/env python3
"""Draws reversi.exe's icon, the four stones of the starting position on a green board, and
writes it as a Windows .ico file: the same bytes on every run, so the icon is built, not stored.
Usage: draw_icon.py OUTPUT.ico"""
import struct
import sys

SIZES = (16, 24, 32, 48, 64)
SAMPLES = 4  # a pixel's colour is the mean of 4 x 4 points inside it

BOARD = (0x2e, 0x7d, 0x32)
LINE = (0x1b, 0x4d, 0x1f)
BLACK = (0x14, 0x14, 0x14)
WHITE = (0xf5, 0xf5, 0xf5)


def colour_at(x, y):
    """The colour and opacity at a point of the unit square, y downwards."""
    margin, corner = 0.03, 0.14
    # a board with rounded corners; outside it nothing
    cx = min(max(x, margin + corner), 1 - margin - corner)
    cy = min(max(y, margin + corner), 1 - margin - corner)
    if (x - cx) ** 2 + (y - cy) ** 2 > corner ** 2:
        return None
    # a stone on each of the four middle squares: black on the top left and bottom right
    for sx, sy, stone in ((0.3, 0.3, BLACK), (0.7, 0.3, WHITE), (0.3, 0.7, WHITE),
                          (0.7, 0.7, BLACK)):
        d = (x - sx) ** 2 + (y - sy) ** 2
        if d <= 0.155 ** 2:
            return stone
        if d <= 0.175 ** 2:
            return LINE
    if abs(x - 0.5) < 0.025 or abs(y - 0.5) < 0.025:
        return LINE
    return BOARD


def pixels(size):
    """Rows of BGRA pixels, bottom row first, as an icon's bitmap holds them."""
    rows = []
    for row in reversed(range(size)):
        line = bytearray()
        for column in range(size):
            total = [0, 0, 0]
            covered = 0
            for i in range(SAMPLES):
                for j in range(SAMPLES):
                    c = colour_at((column + (i + 0.5) / SAMPLES) / size,
                                  (row + (j + 0.5) / SAMPLES) / size)
                    if c is not None:
                        covered += 1
                        for k in range(3):
                            total[k] += c[k]
            if covered == 0:
                line += bytes(4)
                continue
            r, g, b = (round(t / covered) for t in total)
            line += bytes((b, g, r, round(255 * covered / SAMPLES ** 2)))
        rows.append(bytes(line))
    return b"".join(rows)


def image(size):
    """One image of the icon: its header, its pixels and an all-clear mask (opacity is in the
    pixels' alpha)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = (size + 31) // 32 * 4
    return header + pixels(size) + bytes(mask_row * size)


def main():
    images = [image(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
