#include "gk/raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gk/raster/row_image.h"
#include "gk/raster/paint.h"

namespace gk {

namespace {

// The lowest and highest byte address that rows top..bottom of a surface
// use, for the overlap test of a copy.
struct AddressRange {
  uint32_t low = UINT32_MAX, high = 0;
  bool meets(const AddressRange& o) const { return low <= o.high && o.low <= high; }
};

AddressRange rows_range(const Surface& s, int top, int bottom) {
  AddressRange r;
  for (int y = std::max(top, 0); y <= std::min(bottom, s.height() - 1); ++y) {
    const uint32_t row = s.row(y);
    r.low = std::min(r.low, row);
    r.high = std::max(r.high, row + uint32_t(s.bytes_per_row()) - 1);
  }
  return r;
}

}  // namespace

void copy_bits(Surface& src, Surface& dst, const Box& from, const Box& to, const ClipRect& clip,
               WriteMode mode) {
  const int width = from.right - from.left, height = from.bottom - from.top;
  const ClipRect area = target_area(dst, to.left, to.top, width, height, clip);
  if (area.empty()) return;
  const int shift = from.left - to.left;  // source x = destination x + shift
  const int row_shift = from.top - to.top;
  const bool overlap = rows_range(src, area.top + row_shift, area.bottom + row_shift)
                           .meets(rows_range(dst, area.top, area.bottom));
  if (!overlap) {
    // Nothing written can be read again: straight from row to row.
    for (int y = area.top; y <= area.bottom; ++y) {
      const auto line = source_row(src, y + row_shift);
      combine_shifted_run(dst, y, area.left, area.right, mode, line,
                          line.empty() ? 0 : src.width(), shift);
    }
    return;
  }
  RowImage image(area);
  const int last_column = image.first_column() + image.columns() - 1;
  for (int y = area.top; y <= area.bottom; ++y) {
    const auto line = source_row(src, y + row_shift);
    detail::combine_shifted<N_REPLACE>(image.row(y - area.top), image.first_column(), last_column,
                                       0xFF, 0xFF, line, line.empty() ? 0 : src.width(), shift);
  }
  image.write(dst, area, mode);
}

}  // namespace gk
