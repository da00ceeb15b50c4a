#!/usr/bin/env python3
"""Makes the crosshair image, Textures/Crosshairsnew2.tga: a 64 x 64 32-bit
uncompressed TGA with a green ring and cross on a transparent ground.
    make_crosshair.py <output.tga>
"""
import math
import struct
import sys

SIZE = 64


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    d = math.hypot(x - cx, y - cy)
    ring = abs(d - 22) < 1.5
    cross = (abs(x - cx) < 1 or abs(y - cy) < 1) and 6 < d < 30
    dot = d < 2
    if ring or cross or dot:
        return (40, 230, 60, 255)
    return (0, 0, 0, 0)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_crosshair.py <output.tga>")
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIZE, SIZE, 32, 8)
    body = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    with open(sys.argv[1], "wb") as out:
        out.write(header + bytes(body))


if __name__ == "__main__":
    main()
