#include "gk/raster/paint.h"

#include <algorithm>

namespace gk {

void paint(Surface& surface, const DotSet& dots, const Ink& ink, WriteMode mode) {
  dots.for_each_run([&](int y, int x0, int x1) {
    fill_run(surface, y, x0, x1, mode, ink.row_byte(y));
  });
}

namespace {

// The rows of a full-width fill. Rows whose bytes lie end to end in memory
// (every other row of the interleaved screen, or each row of a plain
// bitmap) form one block, checked once and filled in one go when the ink
// is the same on every row.
template <int MODE>
void fill_whole_rows(Surface& s, int top, int bottom, const Ink& ink, bool uniform) {
  const uint32_t length = uint32_t(s.bytes_per_row());
  const int stride = (top + 1 <= bottom && s.row(top + 1) == s.row(top) + length) ? 1 : 2;
  for (int first = top; first < top + stride && first <= bottom; ++first) {
    int y = first;
    while (y <= bottom) {
      const int block_top = y;
      const uint32_t start = s.row(y);
      uint32_t size = length;
      y += stride;
      while (y <= bottom && s.row(y) == start + size) {
        size += length;
        y += stride;
      }
      uint8_t* bytes = s.memory().span(start, size).data();
      if (uniform) {
        detail::fill_block<MODE>(bytes, size, ink.row_byte(0));
        continue;
      }
      for (uint32_t at = 0, row = uint32_t(block_top); at < size; at += length, row += uint32_t(stride))
        detail::fill_block<MODE>(bytes + at, length, ink.row_byte(int(row)));
    }
  }
}

bool uniform(const Ink& ink) {
  if (!ink.pattern) return true;
  const FillPattern& p = *ink.pattern;
  return std::all_of(p.begin(), p.end(), [&](uint8_t b) { return b == p[0]; });
}

}  // namespace

void paint_rect(Surface& surface, const ClipRect& area, const Ink& ink, WriteMode mode) {
  const ClipRect a = area.intersect(surface.bounds());
  if (a.empty()) return;
  const bool whole_rows =
      a.left == 0 && a.right == surface.width() - 1 && surface.width() == 8 * surface.bytes_per_row();
  const int count = (a.right >> 3) - (a.left >> 3) + 1;
  const uint8_t first = first_mask(a.left), last = last_mask(a.right);
  detail::with_mode(mode, [&]<int MODE>() {
    if (whole_rows) {
      fill_whole_rows<MODE>(surface, a.top, a.bottom, ink, uniform(ink));
      return;
    }
    for (int y = a.top; y <= a.bottom; ++y)
      if (uint8_t* bytes = run_bytes(surface, y, a.left, a.right))
        detail::fill_bytes<MODE>(bytes, count, first, last, ink.row_byte(y));
  });
}

}  // namespace gk
