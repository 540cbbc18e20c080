// SPDX-License-Identifier: MIT
#pragma once
// What copies and stretches share: the destination area a copy may write,
// the rows of a source, and a row image built whole before it is written.

#include <cstdint>
#include <span>
#include <vector>

#include "gk/raster/paint.h"
#include "gk/raster/surface.h"

namespace gk {

// The destination area a copy of width x height dots placed at (x, y) may
// write: inside the clip and the destination bitmap.
inline ClipRect target_area(Surface& dst, int x, int y, int width, int height,
                            const ClipRect& clip) {
  const ClipRect wanted{x, y, x + width - 1, y + height - 1};
  return wanted.intersect(clip).intersect(dst.bounds());
}

// Source row `sy`, or an empty row when it is absent (all its dots 0).
inline std::span<const uint8_t> source_row(Surface& src, int sy) {
  const uint32_t row = src.row(sy);
  if (row == Surface::NO_ROW) return {};
  return src.memory().span(row, uint32_t(src.bytes_per_row()));
}

// The bytes of the destination rows, built from the source first and then
// combined, so that overlapping copies read only original dots.
class RowImage {
 public:
  RowImage(const ClipRect& area)
      : first_column_(area.left >> 3),
        columns_((area.right >> 3) - first_column_ + 1),
        bytes_(size_t(columns_) * size_t(area.bottom - area.top + 1), 0) {}

  uint8_t* row(int index) { return bytes_.data() + size_t(index) * size_t(columns_); }
  int first_column() const { return first_column_; }
  int columns() const { return columns_; }

  void write(Surface& dst, const ClipRect& area, WriteMode mode) {
    for (int y = area.top; y <= area.bottom; ++y) {
      const uint8_t* bytes = row(y - area.top);
      combine_run(dst, y, area.left, area.right, mode,
                  [&](int c) { return bytes[c - first_column_]; });
    }
  }

 private:
  int first_column_, columns_;
  std::vector<uint8_t> bytes_;
};

}  // namespace gk
