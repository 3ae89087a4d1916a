#!/usr/bin/env python3
"""Draws the interface's small icons into data/sprites as white-on-clear PNGs (tinted in game)."""
import math
import pathlib
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per side, for smooth edges


def png(path, pixels):
    rows = b"".join(b"\0" + bytes(row) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def speaker(x, y):
    # A box and a cone opening to the right, in a unit square with y down.
    if 0.14 <= x <= 0.3 and 0.38 <= y <= 0.62:
        return True
    if 0.3 <= x <= 0.52:
        spread = 0.12 + (x - 0.3) / 0.22 * 0.2
        return abs(y - 0.5) <= spread
    return False


def waves(x, y):
    r = math.hypot(x - 0.5, y - 0.5)
    facing = x > 0.56 and abs(math.atan2(y - 0.5, x - 0.5)) < 0.8
    return facing and any(abs(r - ring) < 0.035 for ring in (0.2, 0.32))


def cross(x, y):
    cx, cy, half = 0.76, 0.5, 0.13
    if abs(x - cx) > half or abs(y - cy) > half:
        return False
    return abs((x - cx) - (y - cy)) < 0.05 or abs((x - cx) + (y - cy)) < 0.05


def draw(shape):
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = sum(
                shape((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
                for sx in range(SAMPLES)
                for sy in range(SAMPLES)
            )
            row += [255, 255, 255, round(255 * hits / SAMPLES**2)]
        pixels.append(row)
    return pixels


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "data" / "sprites"
    folder.mkdir(exist_ok=True)
    png(folder / "sound_on.png", draw(lambda x, y: speaker(x, y) or waves(x, y)))
    png(folder / "sound_off.png", draw(lambda x, y: speaker(x, y) or cross(x, y)))


if __name__ == "__main__":
    main()
