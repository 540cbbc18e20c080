// SPDX-License-Identifier: MIT
#pragma once
// The span of memory that rows of a bitmap take, for the overlap tests of
// copies and image gets and puts.

#include <algorithm>
#include <cstdint>

#include "gk/raster/surface.h"

namespace gk {

// The lowest and highest byte address that rows top..bottom of a surface
// use, for the overlap test of a copy.
struct AddressRange {
  uint32_t low = UINT32_MAX, high = 0;
  bool meets(const AddressRange& o) const { return low <= o.high && o.low <= high; }
};

inline AddressRange rows_range(const Surface& s, int top, int bottom) {
  AddressRange r;
  top = std::max(top, 0);
  bottom = std::min(bottom, s.height() - 1);
  const int step = s.lane_step();
  // Block by block: the rows of a block rise end to end in memory.
  for (int lane = top; lane < top + step && lane <= bottom; ++lane)
    for (int y = lane; y <= bottom;) {
      const int n = std::min(s.rows_end_to_end(y), (bottom - y) / step + 1);
      r.low = std::min(r.low, s.row(y));
      r.high = std::max(r.high, s.row(y + (n - 1) * step) + uint32_t(s.bytes_per_row()) - 1);
      y += n * step;
    }
  return r;
}

}  // namespace gk
