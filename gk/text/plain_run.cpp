// SPDX-License-Identifier: MIT
#include "gk/text/plain_run.h"

#include <algorithm>

#include "gk/raster/paint.h"
#include "gk/text/glyph_layout.h"

namespace gk::text {
namespace {

// The rows of a glyph one byte wide, as 16-dot words from the byte that
// holds the first dot drawn: the glyph row shifted right by `shift` (0..7),
// bold by itself one dot further, cut to `inside`. COLUMNS is 1 or 2, the
// bytes the rows touch. With WHOLE the mode's result goes straight into the
// bytes: right when the mode leaves a dot under a 0 source as it is, or
// when the cell covers every dot of those bytes; else the dots outside the
// ink and the cell are kept by a mask.
template <int MODE, int COLUMNS, bool WHOLE>
void draw_narrow_rows(uint8_t* column, const uint32_t* row_at, const uint8_t* glyph, int rows,
                      unsigned width_mask, unsigned thicken, int shift, unsigned inside,
                      unsigned cell) {
  for (int i = 0; i < rows; ++i) {
    unsigned bits = (unsigned(glyph[i]) << 8) & width_mask;
    bits |= (bits >> 1) & thicken;
    const unsigned src = (bits >> shift) & inside;
    if (row_at[i] == Surface::NO_ROW) continue;
    uint8_t* out = column + row_at[i];
    if constexpr (WHOLE) {
      out[0] = detail::apply_mode<MODE, uint8_t>(uint8_t(src >> 8), out[0]);
      if constexpr (COLUMNS == 2) out[1] = detail::apply_mode<MODE, uint8_t>(uint8_t(src), out[1]);
    } else {
      const unsigned mask = src | cell;
      detail::combine_masked<MODE>(out[0], uint8_t(src >> 8), uint8_t(mask >> 8));
      if constexpr (COLUMNS == 2) detail::combine_masked<MODE>(out[1], uint8_t(src), uint8_t(mask));
    }
  }
}

template <int MODE, int COLUMNS>
void draw_narrow(bool whole, uint8_t* column, const uint32_t* row_at, const uint8_t* glyph,
                 int rows, unsigned width_mask, unsigned thicken, int shift, unsigned inside,
                 unsigned cell) {
  if (whole)
    draw_narrow_rows<MODE, COLUMNS, true>(column, row_at, glyph, rows, width_mask, thicken, shift,
                                          inside, cell);
  else
    draw_narrow_rows<MODE, COLUMNS, false>(column, row_at, glyph, rows, width_mask, thicken, shift,
                                           inside, cell);
}

}  // namespace

PlainRun::PlainRun(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
                   const BitmapFont& font, int y, RowAddresses& rows)
    : surface_(surface), clip_(clip), style_(style), font_(font), rows_(rows), y_(y) {
  limit_ = ClipRect{std::max(clip.left, 0), std::max(clip.top, 0),
                    std::min(clip.right, surface.width() - 1),
                    std::min(clip.bottom, surface.height() - 1)};
  const int v_first = std::max(1 - style.ascent, limit_.top - y);
  const int v_last = std::min(style.bottom, limit_.bottom - y);
  empty_ = limit_.left > limit_.right || v_last < v_first;
  if (empty_) return;
  first_row_ = v_first + style.ascent - 1;
  count_ = v_last - v_first + 1;
  row_at_ = rows.band(y + v_first, count_);
  memory_ = surface.memory().span(0, pc::MEMORY_SIZE).data();
}

// A glyph one byte wide whose dots, with the advance, fit the two bytes
// from the one holding the first dot drawn, and that holds a row for every
// row drawn, goes by draw_narrow; plain roman draws no dot left of the pen
// or right of its advance and ink, so a character wholly outside the limit
// draws nothing.
Advance PlainRun::draw(int x, uint8_t c) {
  const BitmapGlyph g = font_.glyph(c);
  const int bold = style_.bold ? 1 : 0;
  const int advance = style_.proportional ? g.advance + bold : style_.cell_width;
  if (empty_) return Advance{advance, 0};
  const int left = std::max(x, limit_.left);
  const int right = std::min(x + std::max(advance, g.width + bold) - 1, limit_.right);
  if (right < left) return Advance{advance, 0};
  const int base = left & ~7;
  if (g.row_bytes != 1 || right - base >= 16 || x < base ||
      first_row_ + count_ > int(g.rows.size()))
    return draw_upright(surface_, clip_, style_, font_, x, y_, c, rows_);
  const unsigned inside = unsigned(word_run(base, left, right) >> 48);
  const unsigned width_mask = (0xFFFFu << (16 - g.width)) & 0xFF00u;
  const int columns = (right >> 3) - (left >> 3) + 1;
  detail::with_mode(style_.mode, [&]<int MODE>() {
    const unsigned cell =
        writes_background(MODE) ? unsigned(word_run(base, x, x + advance - 1) >> 48) & inside : 0;
    const unsigned bytes = columns == 1 ? 0xFF00u : 0xFFFFu;
    const bool whole = !writes_background(MODE) || cell == bytes;
    uint8_t* const column = memory_ + (left >> 3);
    const uint8_t* const glyph = g.rows.data() + first_row_;
    const unsigned thicken = bold ? ~0u : 0u;
    if (columns == 1)
      draw_narrow<MODE, 1>(whole, column, row_at_, glyph, count_, width_mask, thicken, x - base,
                           inside, cell);
    else
      draw_narrow<MODE, 2>(whole, column, row_at_, glyph, count_, width_mask, thicken, x - base,
                           inside, cell);
  });
  return Advance{advance, 0};
}

bool run_cannot_reach(const Surface& surface, const BitmapStyle& style, int y, uint32_t at,
                      uint32_t size) {
  if (!surface.may_meet(at, size)) return true;
  const uint32_t row_size = uint32_t(surface.bytes_per_row());
  for (int r = y + 1 - style.ascent; r <= y + style.bottom; ++r) {
    const uint32_t row = surface.row(r);
    if (row != Surface::NO_ROW && row < at + size && at < row + row_size) return false;
  }
  return true;
}

}  // namespace gk::text
