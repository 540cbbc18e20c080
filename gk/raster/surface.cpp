// SPDX-License-Identifier: MIT
#include "gk/raster/surface.h"

#include <algorithm>

namespace gk {

// Turns a bitmap descriptor in PC memory into a table of checked row addresses, through which
// single dots are read and written. The constructor keeps rows up to the first that would leave
// memory, then find_lanes works out from their addresses which follow one another. An early return
// leaves no rows, so get gives false and set does nothing.
Surface::Surface(pc::Memory& memory, pc::FarPtr desc)
    : memory_(memory), memory_base_(memory.span(0, pc::MEMORY_SIZE).data()) {
  const uint32_t at = desc.linear();
  if (at + sizeof(BitmapDescWords) > pc::MEMORY_SIZE) return;
  const auto d = memory.read_record<BitmapDescWords>(at);
  if (d.bits_per_dot != 1 || d.planes != 1) return;
  bytes_per_row_ = d.bytes_per_row;
  // Capped so that x >> 3 stays below bytes_per_row_ for every x inside the width.
  width_ = std::min<int>(d.width, bytes_per_row_ * 8);
  const uint32_t table = pc::FarPtr{d.row_table_offset, d.row_table_segment}.linear();
  if (table + uint32_t(d.rows) * 4 > pc::MEMORY_SIZE) return;
  // The table is one checked span; each entry is a far pointer, offset first.
  const uint8_t* entry = memory.span(table, uint32_t(d.rows) * 4).data();
  rows_.resize(d.rows);
  size_t kept = 0;
  for (; kept < d.rows; ++kept, entry += 4) {
    const pc::FarPtr p{uint16_t(entry[0] | entry[1] << 8), uint16_t(entry[2] | entry[3] << 8)};
    const uint32_t row = p.linear();
    // A row running past the end of memory ends the usable bitmap there.
    if (row + uint32_t(bytes_per_row_) > pc::MEMORY_SIZE) break;
    rows_[kept] = row;
  }
  rows_.resize(kept);
  if (rows_.empty()) width_ = 0;
  if (!rows_.empty()) {
    // The table may list rows in any address order, so the first and last need not be the
    // extremes.
    const auto [low, high] = std::minmax_element(rows_.begin(), rows_.end());
    rows_start_ = *low;
    rows_end_ = *high + uint32_t(bytes_per_row_);
  }
  find_lanes();
}

void Surface::find_lanes() {
  const int h = height();
  const uint32_t length = uint32_t(bytes_per_row_);
  // The smallest step (up to 4 banks) at which row 0 is followed end to end.
  lane_step_ = 1;
  for (int step = 1; step <= 4 && step < h; ++step)
    if (length > 0 && rows_[size_t(step)] == rows_[0] + length) {
      lane_step_ = step;
      break;
    }
  run_.assign(size_t(h), 1);
  // With zero-length rows, equal addresses would pass for end to end.
  if (length == 0) return;
  // Bottom up, so the count one step below is already final: four contiguous rows at step 1 get 4,
  // 3, 2, 1.
  for (int y = h - 1 - lane_step_; y >= 0; --y)
    if (rows_[size_t(y + lane_step_)] == rows_[size_t(y)] + length)
      run_[size_t(y)] = run_[size_t(y + lane_step_)] + 1;
}

bool Surface::get(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height()) return false;
  return (memory_.read8(rows_[size_t(y)] + uint32_t(x >> 3)) >> (7 - (x & 7))) & 1;
}

void Surface::set(int x, int y, bool on) {
  if (x < 0 || x >= width_ || y < 0 || y >= height()) return;
  const uint32_t at = rows_[size_t(y)] + uint32_t(x >> 3);
  // Dot 0 is the top bit: x = 10 is bit 0x20 of byte 1.
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  const uint8_t v = memory_.read8(at);
  memory_.write8(at, uint8_t(on ? (v | bit) : (v & ~bit)));
}

}  // namespace gk
