// SPDX-License-Identifier: MIT
// Upright text a row word at a time: each row of a character is built as
// a 64-dot word of source dots and one of mask dots (the dots the row may
// change), then combined with the bitmap a byte at a time. The dots are
// exactly those that draw_glyph_dot gives one by one; rows wider than a
// word, and glyphs wider than 64 dots, still go dot by dot.

#include <algorithm>
#include <cstdint>

#include "gk/raster/paint.h"
#include "gk/text/glyph_layout.h"

namespace gk::text {
namespace {

static_assert(2 * FONT_METRIC_MAX <= RowAddresses::MAX, "a character's rows fit the band");

// A glyph row word (dot 0 in the top bit) moved so that its dot 0 lands
// `shift` dots right of a word's first dot (left when negative), as two
// plain shifts so that a run of rows moves without a branch. A move of a
// word or more leaves nothing.
struct Placement {
  int right = 0, left = 0;
  uint64_t keep = ~uint64_t(0);

  explicit Placement(int shift) {
    if (shift >= 64 || shift <= -64)
      keep = 0;
    else if (shift >= 0)
      right = shift;
    else
      left = -shift;
  }
  uint64_t operator()(uint64_t bits) const { return ((bits & keep) >> right) << left; }
};

// The glyph's rows from row `first` on, one after another: each row's first
// (up to) eight bytes as a word, most significant byte first, cut to the
// glyph's width; rows past the glyph's last are empty. Where eight bytes
// from every row's start lie inside memory, a row is read in one go, and
// the bytes past the row are cut away with the rest of the word.
class GlyphRows {
 public:
  GlyphRows(const BitmapGlyph& g, int first, const uint8_t* memory_end) {
    if (g.width <= 0 || g.row_bytes <= 0) return;
    const int count = int(g.rows.size()) / g.row_bytes;
    if (first < 0 || first >= count) return;
    row_bytes_ = g.row_bytes;
    at_ = g.rows.data() + size_t(first) * size_t(row_bytes_);
    left_ = count - first;
    const uint8_t* last = g.rows.data() + size_t(count - 1) * size_t(row_bytes_);
    bytes_ = memory_end - last >= 8 ? 8 : std::min(row_bytes_, 8);
    width_mask_ = g.width >= 64 ? ~uint64_t(0) : ~(~uint64_t(0) >> g.width);
  }

  uint64_t next() {
    if (left_ <= 0) return 0;
    --left_;
    const uint8_t* b = at_;
    at_ += row_bytes_;
    uint64_t bits = 0;
    if (bytes_ == 8) {
      for (int i = 0; i < 8; ++i) bits |= uint64_t(b[i]) << (56 - 8 * i);
    } else {
      for (int i = 0; i < bytes_; ++i) bits |= uint64_t(b[i]) << (56 - 8 * i);
    }
    return bits & width_mask_;
  }

 private:
  const uint8_t* at_ = nullptr;
  int row_bytes_ = 0, bytes_ = 0, left_ = 0;
  uint64_t width_mask_ = 0;
};

// What one row of a character covers at a given shear, as 64-dot words
// from `base`: the row's dots inside the limit, the advance, the sheared
// cell, and where the glyph row and its bold copy go. Rows of one
// character share it until the shear changes.
struct RowFrame {
  int shear = 0;
  int left = 0, right = -1, base = 0;
  int columns = 0;    // bytes from the one holding `left`
  bool fits = false;  // the row lies within one word
  uint64_t inside = 0, advance = 0, sheared_cell = 0;
  Placement glyph{0}, bold{0};
};

inline RowFrame frame_at(const Layout& l, const ClipRect& limit, int x, int s) {
  RowFrame f;
  f.shear = s;
  const auto [u_first, u_last] = row_span(l, s);
  f.left = std::max(x + u_first, limit.left);
  f.right = std::min(x + u_last - 1, limit.right);
  f.base = f.left & ~7;
  f.columns = (f.right >> 3) - (f.left >> 3) + 1;
  f.fits = f.right >= f.left && f.right - f.base < 64 && l.glyph.width <= 64;
  f.inside = word_run(f.base, f.left, f.right);
  f.advance = word_run(f.base, x, x + l.advance - 1);
  f.sheared_cell = s == 0 ? f.advance : word_run(f.base, x + s, x + s + l.advance - 1);
  f.glyph = Placement(x + s - f.base);
  f.bold = Placement(x + s + 1 - f.base);
  return f;
}

// The underline and strikeout dots of row v (absolute row `row`), given
// the advance as a word from dot `base`.
uint64_t line_bits(const Layout& l, uint64_t advance, int base, int row, int v) {
  uint64_t src = 0;
  if (l.strike && v == l.strike_row) src |= advance;
  if (l.underline_kind != 0 && (v == l.underline_rows[0] || v == l.underline_rows[1])) {
    // Dotted: the dots whose x + y is even.
    const uint64_t dots = ((row - base) & 1) ? 0x5555555555555555ull : 0xAAAAAAAAAAAAAAAAull;
    src |= l.underline_kind == 3 ? advance & dots : advance;
  }
  return src;
}

// The row's bytes from the frame's left column combined under the mask.
// Most rows of text take one or two bytes, which go without a loop.
template <int MODE>
inline void combine_row(uint8_t* out, int columns, uint64_t src, uint64_t mask) {
  detail::combine_masked<MODE>(out[0], uint8_t(src >> 56), uint8_t(mask >> 56));
  if (columns == 1) return;
  detail::combine_masked<MODE>(out[1], uint8_t(src >> 48), uint8_t(mask >> 48));
  for (int c = 2; c < columns; ++c)
    detail::combine_masked<MODE>(out[c], uint8_t(src >> (56 - 8 * c)),
                                 uint8_t(mask >> (56 - 8 * c)));
}

// The glyph row sheared and thickened, with the underline and strikeout
// over the advance, inside the frame.
inline uint64_t row_source(const Layout& l, const RowFrame& f, uint64_t bits, int row, int v) {
  uint64_t src = f.glyph(bits);
  if (l.bold) src |= f.bold(bits);
  if (l.lines) src |= line_bits(l, f.advance, f.base, row, v);
  return src & f.inside;
}

// Plain roman rows, the most common text by far: every row holds a glyph
// row that reads as one word and lands at or right of the frame's first
// dot, and no row carries an underline or strikeout. The loop holds only
// what it needs in registers.
template <int MODE>
void draw_plain_rows(uint8_t* column, const uint32_t* row_at, const uint8_t* glyph, int row_bytes,
                     uint64_t width_mask, int shift, bool bold, uint64_t inside, uint64_t cell,
                     int columns, int rows) {
  // A bold row is the row with itself one dot to the right.
  const uint64_t thicken = bold ? ~uint64_t(0) : 0;
  for (int i = 0; i < rows; ++i, glyph += row_bytes) {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= uint64_t(glyph[b]) << (56 - 8 * b);
    bits &= width_mask;
    bits |= (bits >> 1) & thicken;
    const uint64_t src = (bits >> shift) & inside;
    if (row_at[i] == Surface::NO_ROW) continue;
    combine_row<MODE>(column + row_at[i], columns, src, src | cell);
  }
}

// Italic rows that do not fit one word together: each shear has a frame of
// its own, and a row that does not fit a word goes dot by dot.
template <int MODE>
void draw_sheared_rows(Surface& surface, const uint32_t* row_at, uint8_t* memory,
                       const ClipRect& limit, const Layout& l, RowFrame f, GlyphRows g, int v_first,
                       int v_last, int x, int y) {
  for (int v = v_first; v <= v_last; ++v) {
    const int row = y + v;
    if (const int s = shear(l, v); s != f.shear) f = frame_at(l, limit, x, s);
    const uint64_t bits = g.next();
    if (!f.fits) {
      for (int at = f.left; at <= f.right; ++at)
        draw_glyph_dot(surface, limit, l, at - x, v, at, row);
      continue;
    }
    const uint32_t at = row_at[v - v_first];
    if (at == Surface::NO_ROW) continue;
    const uint64_t src = row_source(l, f, bits, row, v);
    uint64_t mask = src;
    if (writes_background(MODE)) mask |= (v > l.descent ? f.advance : f.sheared_cell) & f.inside;
    combine_row<MODE>(memory + at + uint32_t(f.left >> 3), f.columns, src, mask);
  }
}

// Roman text without lines, when every row it draws holds a glyph row that
// reads as one word and lands at or right of the first dot the rows
// cover: draws it by draw_plain_rows and says so, else leaves it.
bool draw_plain(RowAddresses& band, uint8_t* memory, const ClipRect& limit,
                const BitmapStyle& style, const BitmapGlyph& glyph, int advance, int x, int v_first,
                int v_last, int y) {
  const int left = std::max(x, limit.left);
  const int ink_right = glyph.width + (style.bold ? 1 : 0);
  const int right = std::min(x + std::max(advance, ink_right) - 1, limit.right);
  const int base = left & ~7;
  if (right < left || right - base >= 64 || x < base || glyph.width > 64 || glyph.row_bytes <= 0)
    return false;
  const int first_row = v_first + style.ascent - 1, last_row = v_last + style.ascent - 1;
  if (last_row >= int(glyph.rows.size()) / glyph.row_bytes) return false;
  const uint8_t* const rows = glyph.rows.data() + size_t(first_row) * size_t(glyph.row_bytes);
  const size_t last_start = size_t(last_row - first_row) * size_t(glyph.row_bytes);
  if (memory + pc::MEMORY_SIZE - (rows + last_start) < 8) return false;
  const uint64_t width_mask = glyph.width >= 64 ? ~uint64_t(0) : ~(~uint64_t(0) >> glyph.width);
  const uint64_t inside = word_run(base, left, right);
  const uint64_t cell = word_run(base, x, x + advance - 1) & inside;
  const int columns = (right >> 3) - (left >> 3) + 1;
  const int count = v_last - v_first + 1;
  const uint32_t* row_at = band.band(y + v_first, count);
  detail::with_mode(style.mode, [&]<int MODE>() {
    draw_plain_rows<MODE>(memory + (left >> 3), row_at, rows, glyph.row_bytes, width_mask, x - base,
                          style.bold, inside, writes_background(MODE) ? cell : 0, columns, count);
  });
  return true;
}

// The rows of a character whose rows all fit one 64-dot word together,
// whatever the plain path leaves: italic, underlined or struck out, clipped
// left of the pen, rows past the glyph's last. Every dot a
// row's source or mask holds lies in that row's own span, so the one word
// over all the rows' spans, cut to the limit, serves each row as it is;
// only the shear moves from row to row.
struct CharWord {
  int base = 0, left = 0, right = -1, columns = 0;
  uint64_t inside = 0, advance = 0;
};

template <int MODE>
void draw_word_rows(const uint32_t* row_at, uint8_t* memory, const Layout& layout, CharWord w,
                    GlyphRows g, int v_first, int v_last, int x, int y) {
  const Layout l = layout;
  uint8_t* const column = memory + (w.left >> 3);
  for (int v = v_first; v <= v_last; ++v) {
    const uint64_t bits = g.next();
    const int s = shear(l, v);
    const int shift = x + s - w.base;
    uint64_t src = Placement(shift)(bits);
    if (l.bold) src |= Placement(shift + 1)(bits);
    if (l.lines) src |= line_bits(l, w.advance, w.base, y + v, v);
    src &= w.inside;
    uint64_t mask = src;
    if (writes_background(MODE)) {
      const uint64_t cell =
          v > l.descent || s == 0 ? w.advance : word_run(w.base, x + s, x + s + l.advance - 1);
      mask |= cell & w.inside;
    }
    const uint32_t at = row_at[v - v_first];
    if (at != Surface::NO_ROW) combine_row<MODE>(column + at, w.columns, src, mask);
  }
}

// Draws the character by draw_word_rows when all its rows fit one word, and
// says so.
bool draw_in_one_word(const uint32_t* row_at, uint8_t* memory, const ClipRect& limit,
                      const Layout& l, const GlyphRows& g, int x, int v_first, int v_last, int y) {
  if (l.glyph.width > 64) return false;
  const int top = shear(l, v_first), bottom = shear(l, v_last);  // the shear falls with v
  CharWord w;
  w.left = std::max(x + std::min(0, bottom), limit.left);
  w.right =
      std::min(x + std::max(l.advance, top + std::max(l.ink_right, l.advance)) - 1, limit.right);
  w.base = w.left & ~7;
  if (w.right < w.left || w.right - w.base >= 64) return false;
  w.columns = (w.right >> 3) - (w.left >> 3) + 1;
  w.inside = word_run(w.base, w.left, w.right);
  w.advance = word_run(w.base, x, x + l.advance - 1);
  detail::with_mode(l.mode, [&]<int MODE>() {
    draw_word_rows<MODE>(row_at, memory, l, w, g, v_first, v_last, x, y);
  });
  return true;
}

// Any other upright text, by its layout. Kept out of draw_upright, so that
// the plain path there stays one straight run of code.
[[gnu::noinline]] void draw_laid_out(Surface& surface, RowAddresses& rows, uint8_t* memory,
                                     const ClipRect& limit, const Layout& l, int x, int v_first,
                                     int v_last, int y) {
  const GlyphRows g(l.glyph, v_first + l.ascent - 1, memory + pc::MEMORY_SIZE);
  const uint32_t* row_at = rows.band(y + v_first, v_last - v_first + 1);
  if (draw_in_one_word(row_at, memory, limit, l, g, x, v_first, v_last, y)) return;
  const RowFrame f = frame_at(l, limit, x, shear(l, v_first));
  detail::with_mode(l.mode, [&]<int MODE>() {
    draw_sheared_rows<MODE>(surface, row_at, memory, limit, l, f, g, v_first, v_last, x, y);
  });
}

}  // namespace

// The rows lie inside the surface, which keeps only rows that lie wholly
// in memory, so a row's bytes follow from its address.
Advance draw_upright(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
                     const BitmapFont& font, int x, int y, uint8_t c, RowAddresses& rows) {
  const BitmapGlyph glyph = font.glyph(c);
  const int advance = style.proportional ? glyph.advance + (style.bold ? 1 : 0) : style.cell_width;
  const ClipRect limit{std::max(clip.left, 0), std::max(clip.top, 0),
                       std::min(clip.right, surface.width() - 1),
                       std::min(clip.bottom, surface.height() - 1)};
  const int v_first = std::max(1 - style.ascent, limit.top - y);
  const int v_last = std::min(style.bottom, limit.bottom - y);
  if (limit.left > limit.right || v_last < v_first) return Advance{advance, 0};
  uint8_t* const memory = surface.memory().span(0, pc::MEMORY_SIZE).data();
  if (style.italic || style.lines ||
      !draw_plain(rows, memory, limit, style, glyph, advance, x, v_first, v_last, y))
    draw_laid_out(surface, rows, memory, limit, Layout(style, glyph), x, v_first, v_last, y);
  return Advance{advance, 0};
}

}  // namespace gk::text
