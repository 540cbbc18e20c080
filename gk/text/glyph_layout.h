// SPDX-License-Identifier: MIT
#pragma once
// One character of a bit-mapped font laid out in its own frame (u along
// the baseline, v across it, the pen at (0, 0)): which dots are ink, which
// belong to its cell, and how far each row reaches. The dot-by-dot rules
// here define the text; the upright path (upright_text.cpp) builds the
// same dots a row word at a time.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "gk/text/bitmap_text.h"

namespace gk::text {

struct Layout : BitmapStyle {
  BitmapGlyph glyph;
  int advance = 0;    // along the baseline
  int ink_right = 0;  // one past the last column the glyph may ink

  Layout(const BitmapStyle& style, const BitmapGlyph& g)
      : BitmapStyle(style),
        glyph(g),
        advance(proportional ? g.advance + (bold ? 1 : 0) : cell_width),
        ink_right(g.width + (bold ? 1 : 0)) {}
};

// Rounds towards minus infinity, so the italic shear runs on evenly through
// the baseline.
constexpr int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The italic shear: rows above the baseline lean right, one dot every two rows.
inline int shear(const Layout& l, int v) { return l.italic ? floor_div(-v, 2) : 0; }

// Modes in which a background dot (source 0) can change the destination.
constexpr bool writes_background(int mode) { return mode == N_REPLACE || (mode & 4); }

// The u range (first, one past the last) that a row of a character with
// shear s covers: the sheared ink and the cell over the advance.
inline std::pair<int, int> row_span(const Layout& l, int s) {
  return {std::min(0, s), std::max(l.advance, s + std::max(l.ink_right, l.advance))};
}

// Dots lo..hi (absolute x) of the 64-dot word whose top bit is dot `base`;
// none when the range is empty.
inline uint64_t word_run(int base, int lo, int hi) {
  lo = std::max(lo - base, 0);
  hi = std::min(hi - base, 63);
  if (hi < lo) return 0;
  const uint64_t from_lo = ~uint64_t(0) >> lo;
  return hi == 63 ? from_lo : from_lo & ~(~uint64_t(0) >> (hi + 1));
}

// Glyph dot (u, v), drawn at `at` (x, y) when it is ink or a background dot
// the mode writes.
void draw_glyph_dot(Surface& surface, const ClipRect& clip, const Layout& l, int u, int v, int x,
                    int y);

// Character `c` upright (the style's quadrant is Right).
Advance draw_upright(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
                     const BitmapFont& font, int x, int y, uint8_t c, RowAddresses& rows);

}  // namespace gk::text
