#include "gk/text/bitmap_text.h"

#include <algorithm>
#include <span>
#include <utility>

#include "gk/raster/paint.h"
#include "gk/text/text_path.h"

namespace gk::text {
namespace {

// Rounds towards minus infinity, so the italic shear runs on evenly through
// the baseline.
constexpr int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Everything about one character that does not depend on the dot.
struct Layout {
  BitmapGlyph glyph;
  int ascent = 0, descent = 0;
  int advance = 0;
  bool bold = false, italic = false;
  int underline_kind = 0;
  int underline_rows[2] = {0, 0};  // v of the underline rows; kind 2 uses both
  int strike_row = 0;              // v of the strikeout row
  bool strike = false;
  int bottom = 0;                  // lowest v that may carry a dot
};

Layout lay_out(const BitmapFont& font, const TextState& state, uint8_t c) {
  const FontMetrics& m = font.metrics();
  Layout l;
  l.glyph = font.glyph(c);
  l.ascent = m.ascent;
  l.descent = m.descent;
  l.bold = state.face & FACE_BOLD;
  l.italic = state.face & FACE_ITALIC;
  const bool proportional = state.face & FACE_PROPORTIONAL;
  l.advance = proportional ? l.glyph.advance + (l.bold ? 1 : 0) : m.cell_width;
  l.bottom = m.descent;
  if ((state.face & FACE_UNDERLINE) && state.underline >= 1 && state.underline <= UNDERLINE_KINDS) {
    l.underline_kind = state.underline;
    const int first = 1 + std::clamp(state.underline_gap, 0, UNDERLINE_GAP_MAX);
    l.underline_rows[0] = first;
    l.underline_rows[1] = l.underline_kind == 2 ? first + 2 : first;
    l.bottom = std::max(l.bottom, l.underline_rows[1]);
  }
  l.strike = state.face & FACE_STRIKEOUT;
  l.strike_row = -((m.ascent - 1) / 3);
  return l;
}

// The italic shear: rows above the baseline lean right, one dot every two rows.
int shear(const Layout& l, int v) { return l.italic ? floor_div(-v, 2) : 0; }

bool glyph_dot(const Layout& l, int u, int v) {
  const int column = u - shear(l, v);
  const int row = v + l.ascent - 1;
  return l.glyph.dot(column, row) || (l.bold && l.glyph.dot(column - 1, row));
}

bool line_dot(const Layout& l, int u, int v, DotXY at) {
  if (u < 0 || u >= l.advance) return false;
  if (l.strike && v == l.strike_row) return true;
  if (l.underline_kind == 0 || (v != l.underline_rows[0] && v != l.underline_rows[1])) return false;
  return l.underline_kind != 3 || ((at.x + at.y) & 1) == 0;
}

// The dots whose background a Replace or inverse mode writes: the sheared
// cell over the advance, and the band down to the underline.
bool in_cell(const Layout& l, int u, int v) {
  if (v > l.descent) return u >= 0 && u < l.advance;
  const int column = u - shear(l, v);
  return column >= 0 && column < l.advance;
}

// Modes in which a background dot (source 0) can change the destination.
bool writes_background(WriteMode mode) { return mode == N_REPLACE || (mode & 4); }

// The u range (first, one past the last) that a row of a character with
// shear s covers: the sheared ink and the cell over the advance.
std::pair<int, int> row_span(const Layout& l, int s, int ink_right) {
  return {std::min(0, s), std::max(l.advance, s + std::max(ink_right, l.advance))};
}

// Glyph dot (u, v), drawn at `at` when it is ink or a background dot the
// mode writes.
void draw_glyph_dot(Surface& surface, const ClipRect& clip, const Layout& l, WriteMode mode,
                    bool background, int u, int v, DotXY at) {
  const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, at);
  if (on || (background && in_cell(l, u, v))) apply_dot(surface, clip, at.x, at.y, on, mode);
}

// Dots lo..hi (absolute x) of the 64-dot word whose top bit is dot `base`;
// none when the range is empty.
uint64_t word_run(int base, int lo, int hi) {
  lo = std::max(lo - base, 0);
  hi = std::min(hi - base, 63);
  if (hi < lo) return 0;
  const uint64_t from_lo = ~uint64_t(0) >> lo;
  return hi == 63 ? from_lo : from_lo & ~(~uint64_t(0) >> (hi + 1));
}

// `bits` (dot 0 in the top bit) moved so that its dot 0 lands `shift` dots
// right of the word's first dot (left when negative).
uint64_t place(uint64_t bits, int shift) {
  if (shift >= 64 || shift <= -64) return 0;
  return shift >= 0 ? bits >> shift : bits << -shift;
}

// The glyph as the upright path reads it: each row's first (up to) eight
// bytes as a word, most significant byte first, cut to the glyph's width.
struct GlyphRows {
  const uint8_t* rows = nullptr;
  int row_bytes = 0, count = 0;
  uint64_t width_mask = 0;

  explicit GlyphRows(const BitmapGlyph& g) {
    if (g.width <= 0 || g.row_bytes <= 0) return;
    rows = g.rows.data();
    row_bytes = g.row_bytes;
    count = int(g.rows.size()) / g.row_bytes;
    width_mask = g.width >= 64 ? ~uint64_t(0) : ~(~uint64_t(0) >> g.width);
  }
  // Row r (0 when the glyph has no such row).
  uint64_t row(int r) const {
    if (r < 0 || r >= count) return 0;
    const uint8_t* b = rows + size_t(r) * size_t(row_bytes);
    uint64_t bits = uint64_t(b[0]) << 56;
    for (int i = 1; i < std::min(row_bytes, 8); ++i) bits |= uint64_t(b[i]) << (56 - 8 * i);
    return bits & width_mask;
  }
};

// What one row of a character covers at a given shear, as 64-dot words
// from `base`: the row's dots inside the limit, the advance, and the
// sheared cell. Rows of one character share it until the shear changes.
struct RowFrame {
  int shear = 0;
  int left = 0, right = -1, base = 0;
  bool fits = false;  // the row lies within one word
  uint64_t inside = 0, advance = 0, sheared_cell = 0;

  RowFrame(const Layout& l, const ClipRect& limit, int x, int s, int ink_right) : shear(s) {
    const auto [u_first, u_last] = row_span(l, s, ink_right);
    left = std::max(x + u_first, limit.left);
    right = std::min(x + u_last - 1, limit.right);
    base = left & ~7;
    fits = right >= left && right - base < 64 && l.glyph.width <= 64;
    inside = word_run(base, left, right);
    advance = word_run(base, x, x + l.advance - 1);
    sheared_cell = word_run(base, x + s, x + s + l.advance - 1);
  }
};

// The source dots and the mask of row v in the frame: the glyph row sheared
// and thickened, the underline and strikeout over the advance; the mask
// adds the cell for the modes that write the background.
struct RowBits {
  uint64_t src = 0, mask = 0;
};

RowBits row_bits(const Layout& l, const GlyphRows& g, const RowFrame& f, bool background, int x,
                 int row, int v) {
  const uint64_t bits = g.row(v + l.ascent - 1);
  const int shift = x + f.shear - f.base;
  uint64_t src = place(bits, shift);
  if (l.bold) src |= place(bits, shift + 1);
  if (l.strike && v == l.strike_row) src |= f.advance;
  if (l.underline_kind != 0 && (v == l.underline_rows[0] || v == l.underline_rows[1])) {
    // Dotted: the dots whose x + y is even.
    const uint64_t dots = ((row - f.base) & 1) ? 0x5555555555555555ull : 0xAAAAAAAAAAAAAAAAull;
    src |= l.underline_kind == 3 ? f.advance & dots : f.advance;
  }
  src &= f.inside;
  uint64_t mask = src;
  if (background) mask |= (v > l.descent ? f.advance : f.sheared_cell) & f.inside;
  return RowBits{src, mask};
}

// The row's bytes from the frame's left column combined under the mask.
template <int MODE>
void combine_row(uint8_t* out, int columns, RowBits b) {
  for (int c = 0; c < columns; ++c) {
    const uint8_t m = uint8_t(b.mask >> (56 - 8 * c));
    detail::combine_masked<MODE>(out[c], uint8_t(b.src >> (56 - 8 * c)), m);
  }
}

// Upright text: each row of the character is built as a word of source
// and mask dots and combined a byte at a time, instead of dot by dot. The
// dots are exactly those of the general path. The frame of a row depends
// only on its shear, so upright roman text computes it once per character.
// Rows wider than a word, or glyphs wider than 64 dots, go dot by dot.
template <int MODE>
void draw_upright_rows(Surface& surface, const ClipRect& limit, const Layout& l, bool background,
                       int x, int y, int ink_right) {
  const GlyphRows g(l.glyph);
  const int v_first = std::max(1 - l.ascent, limit.top - y);
  const int v_last = std::min(l.bottom, limit.bottom - y);
  RowFrame f(l, limit, x, shear(l, v_first), ink_right);
  for (int v = v_first; v <= v_last; ++v) {
    const int row = y + v;
    if (const int s = shear(l, v); s != f.shear) f = RowFrame(l, limit, x, s, ink_right);
    if (!f.fits) {
      for (int at = f.left; at <= f.right; ++at)
        draw_glyph_dot(surface, limit, l, WriteMode(MODE), background, at - x, v, DotXY{at, row});
      continue;
    }
    uint8_t* out = run_bytes(surface, row, f.left, f.right);
    if (!out) continue;
    combine_row<MODE>(out, (f.right >> 3) - (f.left >> 3) + 1,
                      row_bits(l, g, f, background, x, row, v));
  }
}

void draw_upright(Surface& surface, const ClipRect& clip, const Layout& l, WriteMode mode,
                  bool background, int x, int y, int ink_right) {
  const ClipRect limit = clip.intersect(surface.bounds());
  if (limit.empty()) return;
  detail::with_mode(mode, [&]<int MODE>() {
    draw_upright_rows<MODE>(surface, limit, l, background, x, y, ink_right);
  });
}

}  // namespace

Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const TextState& state,
                         const BitmapFont& font, int x, int y, uint8_t c) {
  const Layout l = lay_out(font, state, c);
  const Quadrant q = quadrant_of(state.path);
  const bool background = writes_background(state.mode);
  const int ink_right = l.glyph.width + (l.bold ? 1 : 0);
  if (q == Quadrant::Right) {
    draw_upright(surface, clip, l, state.mode, background, x, y, ink_right);
    return Advance{l.advance, 0};
  }
  for (int v = 1 - l.ascent; v <= l.bottom; ++v) {
    const auto [u_first, u_last] = row_span(l, shear(l, v), ink_right);
    for (int u = u_first; u < u_last; ++u) {
      const DotXY d = turn(q, u, v);
      draw_glyph_dot(surface, clip, l, state.mode, background, u, v, DotXY{x + d.x, y + d.y});
    }
  }
  const DotXY step = turn(q, l.advance, 0);
  return Advance{step.x, step.y};
}

}  // namespace gk::text
