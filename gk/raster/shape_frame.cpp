// SPDX-License-Identifier: MIT
#include "gk/raster/shape_frame.h"

#include <algorithm>

#include "gk/raster/shape_rows.h"

namespace gk {

namespace {

Run intersect(Run a, Run b) { return Run{std::max(a.x0, b.x0), std::min(a.x1, b.x1)}; }

// Calls f(y, x0, x1) for the frame's runs on the rows top..bottom of
// `limit`, at most two a row (either may be empty), left one first.
template <class F>
void for_each_frame_run(const Shape& shape, int pen_width, int pen_height, const ClipRect& limit,
                        F&& f) {
  const int y0 = std::max(shape.box.top, limit.top);
  const int y1 = std::min(shape.box.bottom, limit.bottom);
  if (y0 > y1) return;
  // Each row is looked at from the pen's height above and below it, so the
  // shape's rows are worked out once, together.
  const ShapeRows row(shape, std::max(shape.box.top, y0 - pen_height),
                      std::min(shape.box.bottom, y1 + pen_height));
  for (int y = y0; y <= y1; ++y) {
    const Run r = row(y);
    if (r.empty()) continue;
    // The interior: dots whose pen-reach across and down stays in the shape.
    Run inner{r.x0 + pen_width, r.x1 - pen_width};
    for (int k = 1; k <= pen_height && !inner.empty(); ++k)
      inner = intersect(intersect(inner, row(y - k)), row(y + k));
    if (inner.empty()) {
      f(y, r.x0, r.x1);
    } else {
      f(y, r.x0, inner.x0 - 1);
      f(y, inner.x1 + 1, r.x1);
    }
  }
}

}  // namespace

void paint_shape_frame(Surface& surface, const ClipRect& limit, const Shape& shape, int pen_width,
                       int pen_height, const Ink& ink, WriteMode mode) {
  const ClipRect l = limit.intersect(surface.bounds());
  if (l.empty()) return;
  detail::with_mode(mode, [&]<int MODE>() {
    for_each_frame_run(shape, pen_width, pen_height, l, [&](int y, int x0, int x1) {
      x0 = std::max(x0, l.left);
      x1 = std::min(x1, l.right);
      if (x1 < x0) return;
      // Every row inside the surface is there and lies wholly in memory.
      detail::fill_bytes<MODE>(surface.row_bytes(y) + (x0 >> 3), (x1 >> 3) - (x0 >> 3) + 1,
                               first_mask(x0), last_mask(x1), ink.row_byte(y));
    });
  });
}

}  // namespace gk
