#!/usr/bin/env python3
"""Draws the images the generated pages name and writes them as GIF files.

Run from the repository root:  python3 tools/make_images.py [--png DIR]
The GIFs go to assets/images/; the build embeds them into the program.
With --png, a PNG copy of each (on white) is written to DIR for a look.
Every image is drawn here from simple shapes, on a transparent background.
"""
import math
import os
import struct
import sys
import zlib

TRANSPARENT = 0
# Palette: index 0 is the transparent background.
PALETTE = [
    (255, 255, 255),  # 0 background (transparent)
    (0, 128, 128),    # 1 teal: arrows, switches
    (0, 80, 80),      # 2 dark teal: outlines
    (128, 0, 0),      # 3 dark red: marks
    (255, 255, 239),  # 4 page paper
    (160, 128, 32),   # 5 ochre: strings in code
    (128, 0, 128),    # 6 purple: names in code
    (0, 64, 0),       # 7 dark green: comments in code
    (64, 64, 64),     # 8 grey: text
    (255, 128, 128),  # 9 heading pink
    (255, 255, 255),  # 10 white (opaque)
    (0, 0, 0),        # 11 black
]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[TRANSPARENT] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def polygon(self, pts, c):
        """Fills a polygon by testing pixel centres (even-odd rule)."""
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py):
                        if px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                            inside = not inside
                    j = i
                if inside:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def arrow(left):
    cv = Canvas(32, 32)
    pts = [(3, 16), (15, 4), (15, 11), (29, 11), (29, 21), (15, 21), (15, 28)]
    if not left:
        pts = [(32 - x, y) for x, y in pts]
    cv.polygon(pts, 2)
    inner = [(6, 16), (13, 9), (13, 13), (27, 13), (27, 19), (13, 19), (13, 23)]
    if not left:
        inner = [(32 - x, y) for x, y in inner]
    cv.polygon(inner, 1)
    return cv


def ancestor_arrow():
    cv = Canvas(16, 12)
    # A small left arrow at text height: from a class to its ancestor.
    cv.polygon([(0, 6), (6, 0), (7, 0), (7, 3), (16, 3), (16, 9), (7, 9), (7, 12), (6, 12)], 2)
    cv.polygon([(1.5, 6), (6, 1.5), (6, 4), (15, 4), (15, 8), (6, 8), (6, 10.5)], 1)
    return cv


def sample():
    cv = Canvas(70, 40)
    # A sheet of code with a folded corner.
    cv.polygon([(16, 2), (48, 2), (56, 10), (56, 38), (16, 38)], 8)
    cv.polygon([(17, 3), (47, 3), (55, 11), (55, 37), (17, 37)], 4)
    cv.polygon([(47, 3), (55, 11), (47, 11)], 8)
    colours = [3, 6, 1, 5, 7, 3]
    lengths = [(20, 34), (24, 44), (24, 40), (28, 50), (20, 46), (20, 30)]
    for i, (c, (x0, x1)) in enumerate(zip(colours, lengths)):
        y = 8 + i * 5
        cv.rect(x0, y, min(x1, 52), y + 1, c)
    return cv


def padlock():
    cv = Canvas(16, 16)
    # Shackle.
    for y in range(2, 8):
        for x in range(3, 13):
            d = math.hypot(x + 0.5 - 8, y + 0.5 - 7)
            if 3.2 <= d <= 4.9 and y < 8:
                cv.set(x, y, 2)
    cv.rect(3, 7, 12, 14, 3)
    cv.frame(3, 7, 12, 14, 2)
    cv.rect(7, 9, 8, 12, 4)
    return cv


def eye():
    cv = Canvas(16, 16)
    # An eye: the property can be looked at, not written.
    for y in range(16):
        for x in range(16):
            u, v = (x + 0.5 - 8) / 7.5, (y + 0.5 - 8) / 4.5
            if abs(v) <= (1 - u * u) and abs(u) <= 1:
                cv.set(x, y, 2)
    for y in range(16):
        for x in range(16):
            u, v = (x + 0.5 - 8) / 6.3, (y + 0.5 - 8) / 3.3
            if abs(v) <= (1 - u * u) and abs(u) <= 1:
                cv.set(x, y, 10)
    cv.disc(8, 8, 3.2, 1)
    cv.disc(8, 8, 1.4, 11)
    return cv


def bullet():
    cv = Canvas(8, 8)
    cv.polygon([(1, 0), (7.5, 4), (1, 8)], 1)
    return cv


def round_bullet():
    cv = Canvas(8, 8)
    cv.disc(4, 4, 3.2, 1)
    return cv


def sort_switch():
    cv = Canvas(32, 32)
    # "A" above "Z" and an arrow pointing down: sort by name.
    for dx in (0, 1):
        cv.line(2 + dx, 14, 8 + dx, 2, 1)
        cv.line(8 + dx, 2, 14 + dx, 14, 1)
    cv.rect(5, 9, 12, 10, 1)
    cv.rect(3, 17, 14, 18, 1)
    for dx in (0, 1):
        cv.line(13 + dx, 18, 3 + dx, 28, 1)
    cv.rect(3, 28, 14, 29, 1)
    cv.rect(22, 3, 25, 22, 2)
    cv.polygon([(18, 22), (29.5, 22), (24, 30)], 2)
    return cv


def plus_switch():
    cv = Canvas(32, 32)
    cv.rect(4, 4, 27, 27, 10)
    cv.frame(4, 4, 27, 27, 2)
    cv.frame(5, 5, 26, 26, 2)
    cv.rect(9, 14, 22, 17, 1)
    cv.rect(14, 9, 17, 22, 1)
    return cv


def tree_switch():
    cv = Canvas(32, 32)
    cv.rect(3, 3, 12, 9, 1)
    cv.rect(7, 9, 8, 26, 2)
    cv.rect(8, 15, 16, 16, 2)
    cv.rect(8, 25, 16, 26, 2)
    cv.rect(17, 12, 28, 18, 1)
    cv.rect(17, 22, 28, 28, 1)
    return cv


IMAGES = {
    "prev.gif": lambda: arrow(True),
    "next.gif": lambda: arrow(False),
    "ancestor.gif": ancestor_arrow,
    "sample.gif": sample,
    "protect.gif": padlock,
    "readonly.gif": eye,
    "bullet.gif": bullet,
    "roundbul.gif": round_bullet,
    "ABC.gif": sort_switch,
    "PLUS.gif": plus_switch,
    "TREE.gif": tree_switch,
}


def lzw(pixels, min_size):
    """GIF flavour of LZW: variable code width, clear code when the table fills."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 255)
            acc >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    nxt = end + 1
    emit(clear)
    w = ()
    for p in pixels:
        wp = w + (p,)
        if wp in table:
            w = wp
            continue
        emit(table[w])
        if nxt < 4096:
            table[wp] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            nxt, size = end + 1, min_size + 1
        w = (p,)
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(acc & 255)
    return bytes(out)


def gif(cv):
    bits = 4  # 16 palette entries
    pal = PALETTE + [(0, 0, 0)] * ((1 << bits) - len(PALETTE))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", cv.w, cv.h, 0x80 | (bits - 1), 0, 0)
    for r, g, b in pal:
        data += bytes((r, g, b))
    data += bytes((0x21, 0xF9, 4, 0x01, 0, 0, TRANSPARENT, 0))  # transparency
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, cv.w, cv.h, 0)
    data.append(bits)
    stream = lzw([c for row in cv.px for c in row], bits)
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3b"
    return bytes(data)


def png(cv, scale=4):
    raw = bytearray()
    for row in cv.px:
        line = bytearray([0])
        for c in row:
            line += bytes(PALETTE[c]) * scale
        raw += bytes(line) * scale

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", cv.w * scale, cv.h * scale, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "assets", "images")
    os.makedirs(out_dir, exist_ok=True)
    png_dir = sys.argv[sys.argv.index("--png") + 1] if "--png" in sys.argv else None
    for name, draw in IMAGES.items():
        cv = draw()
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(gif(cv))
        if png_dir:
            os.makedirs(png_dir, exist_ok=True)
            with open(os.path.join(png_dir, name.replace(".gif", ".png")), "wb") as f:
                f.write(png(cv))


if __name__ == "__main__":
    main()
