// SPDX-License-Identifier: MIT
#include "gk/raster/paint.h"

#include "gk/raster/block_fill.h"

namespace gk {

void paint(Surface& surface, const DotSet& dots, const Ink& ink, WriteMode mode) {
  // The mode chosen once for the whole figure, not for each run.
  detail::with_mode(mode, [&]<int MODE>() {
    dots.for_each_run([&](int y, int x0, int x1) {
      if (uint8_t* bytes = run_bytes(surface, y, x0, x1))
        detail::fill_bytes<MODE>(bytes, (x1 >> 3) - (x0 >> 3) + 1, first_mask(x0), last_mask(x1),
                                 ink.row_byte(y));
    });
  });
}

void paint_rect(Surface& surface, const ClipRect& area, const Ink& ink, WriteMode mode) {
  const ClipRect a = area.intersect(surface.bounds());
  if (a.empty()) return;
  if (fill_rect_blocks(surface, a, ink, mode)) return;
  const int count = (a.right >> 3) - (a.left >> 3) + 1;
  const uint8_t first = first_mask(a.left), last = last_mask(a.right);
  // Every row inside the surface is there and lies wholly in memory.
  const uint32_t column = uint32_t(a.left >> 3);
  detail::with_mode(mode, [&]<int MODE>() {
    if (count == 1) {
      // A column of one byte a row (a frame's side, a narrow stamp): every
      // row of `a` is on the surface, so the row table is read unchecked.
      const uint8_t mask = uint8_t(first & last);
      const std::span<const uint32_t> rows = surface.row_table();
      uint8_t* const bytes = surface.memory().span(0, pc::MEMORY_SIZE).data() + column;
      for (int y = a.top; y <= a.bottom; ++y)
        detail::combine_masked<MODE>(bytes[rows[size_t(y)]], ink.row_byte(y), mask);
      return;
    }
    for (int y = a.top; y <= a.bottom; ++y)
      detail::fill_bytes<MODE>(surface.row_bytes(y) + column, count, first, last, ink.row_byte(y));
  });
}

}  // namespace gk
