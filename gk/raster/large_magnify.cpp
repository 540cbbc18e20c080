// SPDX-License-Identifier: MIT
#include "gk/raster/large_magnify.h"

#include <algorithm>

#include "gk/raster/centre_steps.h"
#include "gk/raster/dot_repeat.h"
#include "gk/raster/source_dots.h"

namespace gk {

LargeMagnify::LargeMagnify(const Box& from, const Box& to, const ClipRect& area,
                           int source_width)
    : source_width_(source_width) {
  const int64_t sw = from.right - from.left, dw = to.right - to.left;
  const int first_column = area.left >> 3, last_column = area.right >> 3;
  columns_.resize(size_t(last_column - first_column + 1));
  // Each byte takes the source dot under its first dot in the area and, if
  // the next source dot starts inside the byte, that one from there on.
  // Dots of the edge bytes outside the area are never written.
  const int64_t first = CentreSteps(sw, dw, area.left - to.left).value();
  first_source_ = from.left + int(first);
  int64_t dot = first;
  FirstDots starts(sw, dw, dot + 1);
  for (size_t c = 0; c < columns_.size(); ++c) {
    const int64_t byte_dot = 8 * (int64_t(first_column) + int64_t(c));
    const int64_t x0 = std::max<int64_t>(byte_dot, area.left);
    while (to.left + starts.value() <= x0) {
      ++dot;
      starts.next();
    }
    const int64_t lead = to.left + starts.value() - byte_dot;  // dots before the next source dot
    columns_[c].dot = uint32_t(dot - first);
    columns_[c].lead = lead >= 8 ? uint8_t(0xFF) : uint8_t(~(0xFF >> lead));
  }
  const int64_t last = dot;
  // The last byte of a row may ask for the dot after the last one.
  dots_.assign(size_t(last - first + 2 + 7) / 8, 0);
  spread_.assign(8 * dots_.size(), 0);
}

void LargeMagnify::build(std::span<const uint8_t> line, uint8_t* out) {
  repeat_dots(8, source_dots(line, source_width_, first_source_, dots_.data(), dots_.size()),
              dots_.size(), spread_.data());
  const uint8_t* spread = spread_.data();
  const Column* columns = columns_.data();
  const size_t count = columns_.size();
  for (size_t c = 0; c < count; ++c) {
    const Column column = columns[c];
    out[c] = uint8_t((spread[column.dot] & column.lead) | (spread[column.dot + 1] & ~column.lead));
  }
}

}  // namespace gk
