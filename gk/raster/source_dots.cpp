// SPDX-License-Identifier: MIT
#include "gk/raster/source_dots.h"

#include <algorithm>
#include <cstring>

#include "gk/raster/paint.h"

namespace gk {

void join_shifted(const uint8_t* from, int shift, uint8_t* out, size_t n) {
  if (shift == 0) {
    std::memcpy(out, from, n);
    return;
  }
  detail::combine_joined<N_REPLACE>(out, from, n, shift);
}

// Bytes whose eight dots all lie inside the row are read whole (two source
// bytes joined when off the byte grid), the others dot by dot.
void read_source_dots(std::span<const uint8_t> line, int width, int first, uint8_t* out,
                      size_t count) {
  const int64_t n = int64_t(count), f = first;
  const int64_t lo = std::clamp<int64_t>(f >= 0 ? 0 : (7 - f) / 8, 0, n);
  const int64_t hi = std::clamp<int64_t>(width - 8 - f >= 0 ? (width - 8 - f) / 8 + 1 : 0, lo, n);
  for (int64_t j = 0; j < lo; ++j) out[j] = dots_at(line, width, int(f + 8 * j));
  if (lo < hi)
    join_shifted(line.data() + ((f + 8 * lo) >> 3), first & 7, out + lo, size_t(hi - lo));
  for (int64_t j = hi; j < n; ++j) out[j] = dots_at(line, width, int(f + 8 * j));
}

const uint8_t* source_dots(std::span<const uint8_t> line, int width, int first, uint8_t* scratch,
                           size_t count) {
  if (first >= 0 && (first & 7) == 0 && int64_t(first) + 8 * int64_t(count) <= width)
    return line.data() + (first >> 3);
  read_source_dots(line, width, first, scratch, count);
  return scratch;
}

}  // namespace gk
