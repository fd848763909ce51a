#!/usr/bin/env python3
"""Draws the program's icon, the four stones of the starting position on a green board, in the
forms each system takes: a Windows .ico, PNG files of any size (the desktop's icon theme, the
page's icons), and a scalable SVG. Every run gives the same bytes, so the icon is built, not
stored.
Usage: draw_icon.py ico OUTPUT.ico
       draw_icon.py png SIZE OUTPUT.png [maskable]
       draw_icon.py svg OUTPUT.svg
A maskable icon (for a phone's home screen, which cuts it to a circle or a rounded square of its
own) fills the whole square with the board and keeps the stones inside the middle 80 %."""
import struct
import sys
import zlib

ICO_SIZES = (16, 24, 32, 48, 64)

BOARD = (0x2e, 0x7d, 0x32)
LINE = (0x1b, 0x4d, 0x1f)
BLACK = (0x14, 0x14, 0x14)
WHITE = (0xf5, 0xf5, 0xf5)

# The drawing, in the unit square with y downwards: a board with rounded corners, a line across
# the middle each way, and a stone with an outline on each middle square (black on the top left
# and the bottom right, as the program's starting position has them).
MARGIN, CORNER = 0.03, 0.14
STONES = ((0.3, 0.3, BLACK), (0.7, 0.3, WHITE), (0.3, 0.7, WHITE), (0.7, 0.7, BLACK))
STONE, OUTLINE, HALF_LINE = 0.155, 0.175, 0.025
SAFE_ZONE = 0.8


def colour_at(x, y):
    """The colour at a point of the unit square, or None outside the board."""
    cx = min(max(x, MARGIN + CORNER), 1 - MARGIN - CORNER)
    cy = min(max(y, MARGIN + CORNER), 1 - MARGIN - CORNER)
    if (x - cx) ** 2 + (y - cy) ** 2 > CORNER ** 2:
        return None
    for sx, sy, stone in STONES:
        d = (x - sx) ** 2 + (y - sy) ** 2
        if d <= STONE ** 2:
            return stone
        if d <= OUTLINE ** 2:
            return LINE
    if abs(x - 0.5) < HALF_LINE or abs(y - 0.5) < HALF_LINE:
        return LINE
    return BOARD


def maskable_colour_at(x, y):
    """The drawing shrunk into the safe zone, on a board that fills the square."""
    inner = colour_at(0.5 + (x - 0.5) / SAFE_ZONE, 0.5 + (y - 0.5) / SAFE_ZONE)
    return inner if inner is not None else BOARD


def rgba_rows(size, colour=colour_at):
    """Rows of (r, g, b, a) pixels, top row first. A pixel's colour is the mean of samples x
    samples points inside it (16 for the small sizes, where an edge is a pixel or two)."""
    samples = 4 if size <= 64 else 2
    rows = []
    for row in range(size):
        line = []
        for column in range(size):
            total = [0, 0, 0]
            covered = 0
            for i in range(samples):
                for j in range(samples):
                    c = colour((column + (i + 0.5) / samples) / size,
                               (row + (j + 0.5) / samples) / size)
                    if c is not None:
                        covered += 1
                        for k in range(3):
                            total[k] += c[k]
            if covered == 0:
                line.append((0, 0, 0, 0))
            else:
                r, g, b = (round(t / covered) for t in total)
                line.append((r, g, b, round(255 * covered / samples ** 2)))
        rows.append(line)
    return rows


def ico_image(size):
    """One image of the icon: its header, its BGRA pixels bottom row first, and an all-clear mask
    (opacity is in the pixels' alpha)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(v for r, g, b, a in line for v in (b, g, r, a))
                      for line in reversed(rgba_rows(size)))
    mask_row = (size + 31) // 32 * 4
    return header + pixels + bytes(mask_row * size)


def ico():
    images = [ico_image(size) for size in ICO_SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(ICO_SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def png(size, maskable):
    """An RGBA PNG: the signature, a header, the pixels compressed, the end."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    rows = rgba_rows(size, maskable_colour_at if maskable else colour_at)
    raw = b"".join(b"\0" + bytes(v for pixel in line for v in pixel) for line in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    """The same drawing as shapes, 1000 units a side."""
    def u(v):
        return f"{v * 1000:g}"

    def hex_colour(c):
        return "#%02x%02x%02x" % c
    side = 1 - 2 * MARGIN
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1000">',
        f'<rect x="{u(MARGIN)}" y="{u(MARGIN)}" width="{u(side)}" height="{u(side)}" '
        f'rx="{u(CORNER)}" fill="{hex_colour(BOARD)}"/>',
        f'<rect x="{u(MARGIN)}" y="{u(0.5 - HALF_LINE)}" width="{u(side)}" '
        f'height="{u(2 * HALF_LINE)}" fill="{hex_colour(LINE)}"/>',
        f'<rect x="{u(0.5 - HALF_LINE)}" y="{u(MARGIN)}" width="{u(2 * HALF_LINE)}" '
        f'height="{u(side)}" fill="{hex_colour(LINE)}"/>',
    ]
    for sx, sy, stone in STONES:
        parts.append(f'<circle cx="{u(sx)}" cy="{u(sy)}" r="{u(OUTLINE)}" '
                     f'fill="{hex_colour(LINE)}"/>')
        parts.append(f'<circle cx="{u(sx)}" cy="{u(sy)}" r="{u(STONE)}" '
                     f'fill="{hex_colour(stone)}"/>')
    parts.append("</svg>")
    return ("\n".join(parts) + "\n").encode()


def main():
    form, args = sys.argv[1], sys.argv[2:]
    if form == "ico":
        data, output = ico(), args[0]
    elif form == "png":
        data, output = png(int(args[0]), args[2:] == ["maskable"]), args[1]
    elif form == "svg":
        data, output = svg(), args[0]
    else:
        sys.exit(__doc__)
    with open(output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
