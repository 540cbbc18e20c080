// SPDX-License-Identifier: MIT
#pragma once
// Rows of two bitmaps walked together in strips: runs of rows that lie a
// constant distance apart in both, so that a copy steps two pointers
// instead of looking every row up, and rows end to end in both become one
// long run of bytes.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "gk/raster/surface.h"

namespace gk {

// Row y of an operation is row y + shift of a surface.
struct SurfaceRows {
  const Surface& surface;
  int shift = 0;

  int lane_step() const { return surface.lane_step(); }
  uint8_t* row(int y) const { return surface.row_bytes(y + shift); }
  // How many rows y, y + step, ... lie `pitch` bytes apart (at least 1; 1
  // for an absent row). `step` is a multiple of the lane step.
  int steady(int y, int step, ptrdiff_t& pitch) const {
    const int sy = y + shift;
    const int lanes = step / surface.lane_step();
    pitch = ptrdiff_t(lanes) * surface.bytes_per_row();
    if (sy < 0 || sy >= surface.height()) return 1;
    return (surface.rows_end_to_end(sy) - 1) / lanes + 1;
  }
};

// The rows of a saved image in a buffer: `length` bytes each, end to end,
// row `top` of the operation first.
template <class Byte>
struct BufferRows {
  Byte* first;
  size_t length;
  int top;

  int lane_step() const { return 1; }
  Byte* row(int y) const { return first + ptrdiff_t(y - top) * ptrdiff_t(length); }
  int steady(int, int step, ptrdiff_t& pitch) const {
    pitch = ptrdiff_t(step) * ptrdiff_t(length);
    return INT_MAX;
  }
};
template <class Byte>
BufferRows(Byte*, size_t, int) -> BufferRows<Byte>;

// Calls strip(dst_first, dst_pitch, src_first, src_pitch, rows) for rows
// top..bottom, lane by lane so that addresses rise; src_first is null for
// a single absent source row.
template <class Dst, class Src, class Strip>
void for_each_strip(int top, int bottom, const Dst& dst, const Src& src, Strip&& strip) {
  const int step = std::lcm(dst.lane_step(), src.lane_step());
  for (int lane = top; lane < top + step && lane <= bottom; ++lane)
    for (int y = lane; y <= bottom;) {
      ptrdiff_t dst_pitch = 0, src_pitch = 0;
      const int n = std::min({dst.steady(y, step, dst_pitch), src.steady(y, step, src_pitch),
                              (bottom - y) / step + 1});
      strip(dst.row(y), dst_pitch, static_cast<const uint8_t*>(src.row(y)), src_pitch, n);
      y += n * step;
    }
}

}  // namespace gk
