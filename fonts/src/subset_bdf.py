#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Keeps only the glyphs of code page 437 (by their Unicode code points) in
a Unicode-encoded BDF font, so that the source kept here stays small.

    subset_bdf.py FULL.bdf > SUBSET.bdf
"""
import sys

LOW_SYMBOLS = "\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_points():
    points = {ord(LOW_SYMBOLS[c]) for c in range(1, 32)}
    points |= {ord("⌂")} | set(range(32, 127))
    points |= {ord(bytes([c]).decode("cp437")) for c in range(128, 256)}
    return points


def main():
    keep = cp437_points()
    lines = open(sys.argv[1], encoding="latin-1").read().split("\n")
    head, chars, i = [], [], 0
    while i < len(lines) and not lines[i].startswith("STARTCHAR"):
        head.append(lines[i])
        i += 1
    while i < len(lines) and not lines[i].startswith("ENDFONT"):
        if not lines[i].startswith("STARTCHAR"):
            i += 1
            continue
        j = lines.index("ENDCHAR", i)
        block = lines[i:j + 1]
        enc = next(int(l.split()[1]) for l in block if l.startswith("ENCODING"))
        if enc in keep:
            chars.append(block)
        i = j + 1
    head = [f"CHARS {len(chars)}" if l.startswith("CHARS ") else l for l in head]
    out = head + [l for b in chars for l in b] + ["ENDFONT", ""]
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
