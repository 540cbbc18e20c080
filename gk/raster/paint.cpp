#include "gk/raster/paint.h"

#include <algorithm>

namespace gk {

void paint(Surface& surface, const DotSet& dots, const Ink& ink, WriteMode mode) {
  dots.for_each_run([&](int y, int x0, int x1) {
    const uint8_t src = ink.row_byte(y);
    combine_run(surface, y, x0, x1, mode, [src](int) { return src; });
  });
}

void read_row(Surface& s, int y, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t(0));
  const uint32_t row = s.row(y);
  if (row == Surface::NO_ROW) return;
  const size_t n = std::min(out.size(), size_t(s.bytes_per_row()));
  const auto bytes = s.memory().span(row, uint32_t(n));
  std::copy(bytes.begin(), bytes.end(), out.begin());
}

}  // namespace gk
