#!/usr/bin/env python3
"""Draws the tool icons of the bundle: one 24x24 PNG per tool for the light interface (<id>.png)
and one for the dark interface (<id + 1000>.png). Each icon is a framed tile with its toolset's
bar and a 3x5 pixel rendering of the tool's index, so every tool is told apart at a glance.

Run from the repository root: python3 scripts/make_icons.py (writes resources/bundle/)."""
import struct
import zlib
from pathlib import Path

# tool index -> light icon id, in the order of the tool table
TOOLS = {0: 16064, 1: 16080, 2: 16081, 3: 16063, 4: 16066, 5: 16051, 6: 16052, 7: 16060, 8: 16065,
         10: 16054, 11: 16075, 12: 16050, 13: 16076, 14: 16058, 15: 16056, 16: 16055,
         18: 16059, 19: 16057, 20: 16068, 21: 16074,
         23: 16061, 24: 16062, 25: 16082, 26: 16072, 27: 16073, 28: 16071, 29: 16069, 30: 16070}
DARK_OFFSET = 1000
SIZE = 24
DIGITS = {  # 3x5 glyphs, rows top to bottom
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '111', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
    '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '010', '010', '010'],
    '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
}


def toolset_of(index):
    return 1 if index <= 8 else 2 if index <= 16 else 3 if index <= 21 else 4


def png(pixels):
    raw = b''.join(b'\x00' + bytes(v for px in row for v in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def icon(index, dark):
    ink = (230, 230, 230, 255) if dark else (40, 40, 40, 255)
    clear = (0, 0, 0, 0)
    px = [[clear] * SIZE for _ in range(SIZE)]
    for i in range(2, SIZE - 2):  # frame
        px[2][i] = px[SIZE - 3][i] = px[i][2] = px[i][SIZE - 3] = ink
    for k in range(toolset_of(index)):  # toolset bars along the top
        for x in range(5 + 4 * k, 7 + 4 * k):
            px[5][x] = px[6][x] = ink
    text = '%02d' % index
    for n, ch in enumerate(text):
        for r, row in enumerate(DIGITS[ch]):
            for c, bit in enumerate(row):
                if bit == '1':
                    for dy in (0, 1):
                        for dx in (0, 1):
                            px[10 + 2 * r + dy][6 + 7 * n + 2 * c + dx] = ink
    return png(px)


def main():
    out = Path('resources/bundle')
    out.mkdir(parents=True, exist_ok=True)
    for index, light in TOOLS.items():
        (out / f'{light}.png').write_bytes(icon(index, False))
        (out / f'{light + DARK_OFFSET}.png').write_bytes(icon(index, True))


if __name__ == '__main__':
    main()
