#include "gk/text/bitmap_text.h"

#include <algorithm>
#include <array>
#include <span>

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

// One row of upright text as source and mask bytes on the destination's
// byte grid, for the dots left..right (absolute x) of that row.
class RowBits {
 public:
  static constexpr int MAX_COLUMNS = 40;

  RowBits(int left, int right) : left_(left), right_(right), c0_(left >> 3) {
    columns_ = (right >> 3) - c0_ + 1;
  }
  bool fits() const { return columns_ <= MAX_COLUMNS; }
  int columns() const { return columns_; }

  // Sets the dots lo..hi (absolute x) in `bits`, under `pattern`.
  void set_run(std::array<uint8_t, MAX_COLUMNS>& bits, int lo, int hi, uint8_t pattern = 0xFF) const {
    lo = std::max(lo, left_);
    hi = std::min(hi, right_);
    for (int c = (lo >> 3); lo <= hi && c <= (hi >> 3); ++c) {
      uint8_t m = 0xFF;
      if (c == (lo >> 3)) m = uint8_t(m & (0xFF >> (lo & 7)));
      if (c == (hi >> 3)) m = uint8_t(m & (0xFF << (7 - (hi & 7))));
      bits[size_t(c - c0_)] = uint8_t(bits[size_t(c - c0_)] | (m & pattern));
    }
  }
  // ORs a glyph row (`width` dots, most significant bit first) whose
  // column 0 lands at absolute x `at`.
  void or_glyph(std::array<uint8_t, MAX_COLUMNS>& bits, int at, std::span<const uint8_t> row,
                int width) const {
    const int k = at & 7;
    for (int i = 0; 8 * i < width; ++i) {
      uint8_t b = row[size_t(i)];
      if (width - 8 * i < 8) b = uint8_t(b & (0xFF << (8 - (width - 8 * i))));
      const int j = ((at + 8 * i) >> 3) - c0_;
      if (j >= 0 && j < columns_) bits[size_t(j)] = uint8_t(bits[size_t(j)] | (b >> k));
      if (k && j + 1 >= 0 && j + 1 < columns_)
        bits[size_t(j + 1)] = uint8_t(bits[size_t(j + 1)] | (b << (8 - k)));
    }
  }
  // Clears what lies outside left..right in the first and last byte.
  void trim(std::array<uint8_t, MAX_COLUMNS>& bits) const {
    bits[0] = uint8_t(bits[0] & (0xFF >> (left_ & 7)));
    bits[size_t(columns_ - 1)] = uint8_t(bits[size_t(columns_ - 1)] & (0xFF << (7 - (right_ & 7))));
  }

 private:
  int left_, right_, c0_, columns_ = 0;
};

// Upright text: each row of the character is built as source and mask
// bytes and combined a byte at a time, instead of dot by dot. The dots are
// exactly those of the general path: the glyph row sheared and thickened,
// the underline and strikeout over the advance, the cell for the modes
// that write the background.
void draw_upright(Surface& surface, const ClipRect& clip, const Layout& l, WriteMode mode,
                  bool background, int x, int y, int ink_right) {
  const ClipRect limit = clip.intersect(surface.bounds());
  if (limit.empty()) return;
  const int glyph_rows = l.glyph.row_bytes ? int(l.glyph.rows.size()) / l.glyph.row_bytes : 0;
  for (int v = 1 - l.ascent; v <= l.bottom; ++v) {
    const int row = y + v;
    if (row < limit.top || row > limit.bottom) continue;
    const int s = shear(l, v);
    const int left = std::max(x + std::min(0, s), limit.left);
    const int right = std::min(x + std::max(l.advance, s + std::max(ink_right, l.advance)) - 1,
                               limit.right);
    if (right < left) continue;
    const RowBits bits(left, right);
    if (!bits.fits()) {
      // Wider than the row buffers: dot by dot.
      for (int at = left; at <= right; ++at) {
        const int u = at - x;
        const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, DotXY{at, row});
        if (on || (background && in_cell(l, u, v))) apply_dot(surface, limit, at, row, on, mode);
      }
      continue;
    }
    std::array<uint8_t, RowBits::MAX_COLUMNS> src, mask;
    std::fill_n(src.begin(), bits.columns(), uint8_t(0));
    const int glyph_row = v + l.ascent - 1;
    if (glyph_row >= 0 && glyph_row < glyph_rows && l.glyph.width > 0) {
      const auto bytes = l.glyph.rows.subspan(size_t(glyph_row) * size_t(l.glyph.row_bytes),
                                              size_t(l.glyph.row_bytes));
      bits.or_glyph(src, x + s, bytes, l.glyph.width);
      if (l.bold) bits.or_glyph(src, x + s + 1, bytes, l.glyph.width);
    }
    if (l.strike && v == l.strike_row) bits.set_run(src, x, x + l.advance - 1);
    if (l.underline_kind != 0 && (v == l.underline_rows[0] || v == l.underline_rows[1]))
      bits.set_run(src, x, x + l.advance - 1, l.underline_kind == 3 ? ((row & 1) ? 0x55 : 0xAA) : 0xFF);
    bits.trim(src);
    std::copy_n(src.begin(), bits.columns(), mask.begin());
    if (background) {
      if (v > l.descent) {
        bits.set_run(mask, x, x + l.advance - 1);
      } else {
        bits.set_run(mask, x + s, x + s + l.advance - 1);
      }
      bits.trim(mask);
    }
    uint8_t* out = run_bytes(surface, row, left, right);
    if (!out) continue;
    for (int c = 0; c < bits.columns(); ++c)
      if (mask[size_t(c)]) out[c] = combine_byte(mode, src[size_t(c)], out[c], mask[size_t(c)]);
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
    const int s = shear(l, v);
    const int u_first = std::min(0, s);
    const int u_last = std::max(l.advance, s + std::max(ink_right, l.advance));
    for (int u = u_first; u < u_last; ++u) {
      const DotXY d = turn(q, u, v);
      const DotXY at{x + d.x, y + d.y};
      const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, at);
      if (on || (background && in_cell(l, u, v)))
        apply_dot(surface, clip, at.x, at.y, on, state.mode);
    }
  }
  const DotXY step = turn(q, l.advance, 0);
  return Advance{step.x, step.y};
}

}  // namespace gk::text
