#include "gk/raster/surface.h"

#include <algorithm>

namespace gk {

ClipRect ClipRect::intersect(const ClipRect& o) const {
  return ClipRect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                  std::min(bottom, o.bottom)};
}

Surface::Surface(pc::Memory& memory, pc::FarPtr desc) : memory_(memory) {
  const uint32_t at = desc.linear();
  if (at + sizeof(BitmapDescWords) > pc::MEMORY_SIZE) return;
  const auto d = memory.read_record<BitmapDescWords>(at);
  if (d.bits_per_dot != 1 || d.planes != 1) return;
  bytes_per_row_ = d.bytes_per_row;
  width_ = std::min<int>(d.width, bytes_per_row_ * 8);
  const uint32_t table = pc::FarPtr{d.row_table_offset, d.row_table_segment}.linear();
  if (table + uint32_t(d.rows) * 4 > pc::MEMORY_SIZE) return;
  rows_.reserve(d.rows);
  for (uint32_t y = 0; y < d.rows; ++y) {
    const uint32_t row = memory.read_far(table + y * 4).linear();
    // A row running past the end of memory ends the usable bitmap there.
    if (row + uint32_t(bytes_per_row_) > pc::MEMORY_SIZE) break;
    rows_.push_back(row);
  }
  if (rows_.empty()) width_ = 0;
}

bool Surface::get(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height()) return false;
  return (memory_.read8(rows_[size_t(y)] + uint32_t(x >> 3)) >> (7 - (x & 7))) & 1;
}

void Surface::set(int x, int y, bool on) {
  if (x < 0 || x >= width_ || y < 0 || y >= height()) return;
  const uint32_t at = rows_[size_t(y)] + uint32_t(x >> 3);
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  const uint8_t v = memory_.read8(at);
  memory_.write8(at, uint8_t(on ? (v | bit) : (v & ~bit)));
}

}  // namespace gk
