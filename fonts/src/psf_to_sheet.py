#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns an 8-dot PC console font (PSF 1 or 2 with a Unicode table) into a
glyph sheet laid out in code page 437 order, the form fontc reads.

This ran once to make vga8.sheet from the console-setup font Uni2-VGA8; the
sheet is the source of record from then on and may be edited by hand (the
few code page 437 glyphs the console font lacks were drawn into it).

    psf_to_sheet.py Uni2-VGA8.psf.gz > vga8.sheet
"""
import gzip
import struct
import sys

# Code page 437 draws symbols for the control codes 1..31 and 127.
LOW_SYMBOLS = ("\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼")


def cp437_char(code):
    if code < 32:
        return LOW_SYMBOLS[code]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def load_psf(path):
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table, pos = {}, 4 + count * height
        for i in range(count):
            while True:
                (u,) = struct.unpack("<H", data[pos:pos + 2])
                pos += 2
                if u == 0xFFFF:
                    break
                if u != 0xFFFE:
                    table.setdefault(u, i)
        return glyphs, table, height
    _, _, header, _, count, size, height, _ = struct.unpack("<8I", data[:32])
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    table = {}
    for i, entry in enumerate(data[header + count * size:].split(b"\xff")[:count]):
        for ch in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
            table.setdefault(ord(ch), i)
    return glyphs, table, height


def main():
    glyphs, table, height = load_psf(sys.argv[1])
    print("# Code page 437 in 8 x 8 cells, from the console-setup font Uni2-VGA8.")
    print("name PC 8x8")
    print(f"cell 8 {height}")
    print(f"ascent {height - 1}")
    print("descent 1")
    for code in range(256):
        index = table.get(ord(cp437_char(code))) if code else None
        rows = glyphs[index] if index is not None else bytes(height)
        print(f"\nchar {code}")
        for row in rows:
            print("".join("#" if row & (0x80 >> b) else "." for b in range(8)))


if __name__ == "__main__":
    main()
