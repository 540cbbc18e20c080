#include "gk/raster/large_magnify.h"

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
  // Walk the area's dots; dots of the edge bytes outside it go with their
  // neighbours, as they are never written.
  CentreSteps steps(sw, dw, area.left - to.left);
  const int64_t first = steps.value();
  first_source_ = from.left + int(first);
  int64_t last = first;
  for (int x = area.left; x <= area.right; ++x, steps.next()) {
    Column& column = columns_[size_t((x >> 3) - first_column)];
    const int64_t dot = steps.value() - first;
    if (x == area.left || (x & 7) == 0) {
      column.dot = uint32_t(dot);
      column.lead = 0;
    }
    if (dot == column.dot) column.lead = uint8_t(column.lead | (0x80 >> (x & 7)));
    last = steps.value();
  }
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
