#include "gk/raster/paint.h"

#include "gk/raster/block_fill.h"

namespace gk {

void paint(Surface& surface, const DotSet& dots, const Ink& ink, WriteMode mode) {
  dots.for_each_run([&](int y, int x0, int x1) {
    fill_run(surface, y, x0, x1, mode, ink.row_byte(y));
  });
}

void paint_rect(Surface& surface, const ClipRect& area, const Ink& ink, WriteMode mode) {
  const ClipRect a = area.intersect(surface.bounds());
  if (a.empty()) return;
  if (fill_rect_blocks(surface, a, ink, mode)) return;
  const int count = (a.right >> 3) - (a.left >> 3) + 1;
  const uint8_t first = first_mask(a.left), last = last_mask(a.right);
  detail::with_mode(mode, [&]<int MODE>() {
    for (int y = a.top; y <= a.bottom; ++y)
      if (uint8_t* bytes = run_bytes(surface, y, a.left, a.right))
        detail::fill_bytes<MODE>(bytes, count, first, last, ink.row_byte(y));
  });
}

}  // namespace gk
