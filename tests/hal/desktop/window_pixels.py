#!/usr/bin/env python3
"""window_pixels.py SHOT.xwd WIDTH HEIGHT SCALE: checks a window read back from the X server
(xwd) that shows a WIDTH x HEIGHT picture enlarged SCALE times: the window has that size,
every SCALE x SCALE block is one colour (nearest-neighbour scaling; smoothing mixes
neighbouring pixels at every edge), and the picture has edges at all (a blank window
proves nothing). Exit status 1 names the first fault."""
import struct
import sys


def read_xwd(path):
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask,
     green_mask, blue_mask, _bits_rgb, _entries, ncolors) = header[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit(f'{path}: not a true-colour ZPixmap ({pixmap_format}, {bits_per_pixel} bits)')
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    order = 'little' if byte_order == 0 else 'big'

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(0, width * step, step):
            v = int.from_bytes(line[x:x + step], order)
            row.append((channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask)))
        rows.append(row)
    return width, height, rows


def main():
    path, width, height, scale = sys.argv[1], *map(int, sys.argv[2:5])
    w, h, rows = read_xwd(path)
    if (w, h) != (width * scale, height * scale):
        sys.exit(f'{path}: window {w} x {h}, expected {width * scale} x {height * scale}')
    edges = 0
    for by in range(height):
        for bx in range(width):
            colour = rows[by * scale][bx * scale]
            for y in range(by * scale, by * scale + scale):
                for x in range(bx * scale, bx * scale + scale):
                    if rows[y][x] != colour:
                        sys.exit(f'{path}: picture pixel ({bx}, {by}) is not one {scale} x {scale} '
                                 f'block: window pixel ({x}, {y}) is {rows[y][x]}, its block '
                                 f'starts with {colour} (the window is smoothed, not sharp)')
            if bx and rows[by * scale][(bx - 1) * scale] != colour:
                edges += 1
    if edges < width:
        sys.exit(f'{path}: only {edges} edges between picture pixels: no picture to judge')
    print(f'{path}: {w} x {h}, sharp {scale} x {scale} blocks, {edges} edges')


main()
