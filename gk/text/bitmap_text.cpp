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

// The u range (first, one past the last) that row v of a character covers:
// the sheared ink and the cell over the advance.
std::pair<int, int> row_span(const Layout& l, int v, int ink_right) {
  const int s = shear(l, v);
  return {std::min(0, s), std::max(l.advance, s + std::max(ink_right, l.advance))};
}

// Glyph dot (u, v), drawn at `at` when it is ink or a background dot the
// mode writes.
void draw_glyph_dot(Surface& surface, const ClipRect& clip, const Layout& l, WriteMode mode,
                    bool background, int u, int v, DotXY at) {
  const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, at);
  if (on || (background && in_cell(l, u, v))) apply_dot(surface, clip, at.x, at.y, on, mode);
}

// One row of upright text as 64 dots in a word, dot `base` in the top bit:
// the glyph's dots and the underline and strikeout as source, the cell for
// the modes that write the background as mask.
struct RowWord {
  int base = 0;

  // Dots lo..hi (absolute x); none when the range is empty.
  uint64_t run(int lo, int hi) const {
    lo = std::max(lo - base, 0);
    hi = std::min(hi - base, 63);
    if (hi < lo) return 0;
    const uint64_t from_lo = ~uint64_t(0) >> lo;
    return hi == 63 ? from_lo : from_lo & ~(~uint64_t(0) >> (hi + 1));
  }
  // A glyph row (`width` dots, most significant bit first) with its
  // column 0 at absolute x `at`.
  uint64_t glyph(std::span<const uint8_t> row, int width, int at) const {
    uint64_t bits = 0;
    const int bytes = std::min<int>((width + 7) / 8, 8);
    for (int i = 0; i < bytes; ++i) bits |= uint64_t(row[size_t(i)]) << (56 - 8 * i);
    if (width < 64) bits &= ~(~uint64_t(0) >> width);
    const int shift = at - base;
    if (shift >= 64 || shift <= -64) return 0;
    return shift >= 0 ? bits >> shift : bits << -shift;
  }
};

// Upright text: each row of the character is built as a word of source
// and mask dots and combined a byte at a time, instead of dot by dot. The
// dots are exactly those of the general path: the glyph row sheared and
// thickened, the underline and strikeout over the advance, the cell for
// the modes that write the background. Rows wider than a word, or glyphs
// wider than 64 dots, go dot by dot.
void draw_upright(Surface& surface, const ClipRect& clip, const Layout& l, WriteMode mode,
                  bool background, int x, int y, int ink_right) {
  const ClipRect limit = clip.intersect(surface.bounds());
  if (limit.empty()) return;
  const int glyph_rows = l.glyph.row_bytes ? int(l.glyph.rows.size()) / l.glyph.row_bytes : 0;
  for (int v = 1 - l.ascent; v <= l.bottom; ++v) {
    const int row = y + v;
    if (row < limit.top || row > limit.bottom) continue;
    const int s = shear(l, v);
    const auto [u_first, u_last] = row_span(l, v, ink_right);
    const int left = std::max(x + u_first, limit.left);
    const int right = std::min(x + u_last - 1, limit.right);
    if (right < left) continue;
    const RowWord w{left & ~7};
    if (right - w.base >= 64 || l.glyph.width > 64) {
      for (int at = left; at <= right; ++at)
        draw_glyph_dot(surface, limit, l, mode, background, at - x, v, DotXY{at, row});
      continue;
    }
    uint64_t src = 0;
    const int glyph_row = v + l.ascent - 1;
    if (glyph_row >= 0 && glyph_row < glyph_rows && l.glyph.width > 0) {
      const auto bytes = l.glyph.rows.subspan(size_t(glyph_row) * size_t(l.glyph.row_bytes),
                                              size_t(l.glyph.row_bytes));
      src = w.glyph(bytes, l.glyph.width, x + s);
      if (l.bold) src |= w.glyph(bytes, l.glyph.width, x + s + 1);
    }
    const uint64_t advance = w.run(x, x + l.advance - 1);
    if (l.strike && v == l.strike_row) src |= advance;
    if (l.underline_kind != 0 && (v == l.underline_rows[0] || v == l.underline_rows[1])) {
      // Dotted: the dots whose x + y is even.
      const uint64_t dots = ((row - w.base) & 1) ? 0x5555555555555555ull : 0xAAAAAAAAAAAAAAAAull;
      src |= l.underline_kind == 3 ? advance & dots : advance;
    }
    const uint64_t inside = w.run(left, right);
    src &= inside;
    uint64_t mask = src;
    if (background) mask |= (v > l.descent ? advance : w.run(x + s, x + s + l.advance - 1)) & inside;
    uint8_t* out = run_bytes(surface, row, left, right);
    if (!out) continue;
    const int columns = (right >> 3) - (left >> 3) + 1;
    for (int c = 0; c < columns; ++c) {
      const uint8_t m = uint8_t(mask >> (56 - 8 * c));
      if (m) out[c] = combine_byte(mode, uint8_t(src >> (56 - 8 * c)), out[c], m);
    }
  }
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
    const auto [u_first, u_last] = row_span(l, v, ink_right);
    for (int u = u_first; u < u_last; ++u) {
      const DotXY d = turn(q, u, v);
      draw_glyph_dot(surface, clip, l, state.mode, background, u, v, DotXY{x + d.x, y + d.y});
    }
  }
  const DotXY step = turn(q, l.advance, 0);
  return Advance{step.x, step.y};
}

}  // namespace gk::text
