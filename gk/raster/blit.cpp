// SPDX-License-Identifier: MIT
#include "gk/raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "gk/raster/address_range.h"
#include "gk/raster/row_image.h"
#include "gk/raster/paint.h"
#include "gk/raster/row_copy.h"
#include "gk/raster/row_strips.h"

namespace gk {

// Clips in destination dots first, then finds source dots by two fixed offsets, so clipping never
// shifts the picture. Rows that share no memory are combined directly in strips; otherwise the
// whole source area is gathered in a RowImage before the first write.
void copy_bits(Surface& src, Surface& dst, const Box& from, const Box& to, const ClipRect& clip,
               WriteMode mode) {
  const int width = from.right - from.left, height = from.bottom - from.top;
  const ClipRect area = target_area(dst, to.left, to.top, width, height, clip);
  if (area.empty()) return;
  const int shift = from.left - to.left;  // source x = destination x + shift
  const int row_shift = from.top - to.top;
  // Compares address ranges of whole rows, not dots, so side-by-side boxes in the same rows count
  // as overlapping. Moving rows 1..9 to 0..8 of one bitmap shares rows 1..8 and goes through the
  // image.
  const bool overlap = rows_range(src, area.top + row_shift, area.bottom + row_shift)
                           .meets(rows_range(dst, area.top, area.bottom));
  if (!overlap) {
    // Nothing written can be read again: straight from row to row.
    const RowCopy rows(area, shift, src.width());
    const size_t source_bytes = size_t(src.bytes_per_row());
    detail::with_mode(mode, [&]<int MODE>() {
      for_each_strip(area.top, area.bottom, SurfaceRows{dst, 0}, SurfaceRows{src, row_shift},
                     [&](uint8_t* d, ptrdiff_t dp, const uint8_t* s, ptrdiff_t sp, int n) {
                       rows.combine_strip<MODE>(d, dp, s, sp, n, source_bytes);
                     });
    });
    return;
  }
  RowImage image(area);
  const int last_column = image.first_column() + image.columns() - 1;
  for (int y = area.top; y <= area.bottom; ++y) {
    const auto line = source_row(src, y + row_shift);
    // Replace under full masks only collects the source dots; `mode` must wait for the final
    // write, where the old destination dots are combined. An empty line gets width 0, so its dots
    // all read as 0.
    detail::combine_shifted<N_REPLACE>(image.row(y - area.top), image.first_column(), last_column,
                                       0xFF, 0xFF, line, line.empty() ? 0 : src.width(), shift);
  }
  image.write(dst, area, mode);
}

}  // namespace gk
