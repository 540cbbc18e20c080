// SPDX-License-Identifier: MIT
#include "gk/kernel/surface_cache.h"

#include <algorithm>
#include <cstring>

namespace gk {

namespace {

constexpr uint32_t DESC_BYTES = sizeof(BitmapDescWords);

}  // namespace

// A descriptor whose bytes changed is read into the least recently used entry, not into its old
// one. Several entries may then share an address, and an old one serves again if its bytes come
// back.
Surface& SurfaceCache::get(pc::FarPtr desc) {
  const uint32_t at = desc.linear();
  ++clock_;
  for (Entry& e : entries_)
    if (e.at == at && still_valid(e, at)) {
      e.used = clock_;
      return *e.surface;
    }
  // Unused entries still have `used` 0, so they are taken before any surface is dropped.
  Entry& e = *std::min_element(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.used < b.used; });
  refill(e, at, desc);
  e.used = clock_;
  return *e.surface;
}

std::span<const uint8_t> SurfaceCache::table_bytes(
    const std::array<uint8_t, sizeof(BitmapDescWords)>& bytes) const {
  BitmapDescWords d;
  std::memcpy(&d, bytes.data(), DESC_BYTES);
  const uint32_t table = pc::FarPtr{d.row_table_offset, d.row_table_segment}.linear();
  // Four bytes a row: 200 rows make a table of 800 bytes.
  const uint32_t size = uint32_t(d.rows) * 4;
  if (table + size > pc::MEMORY_SIZE) return {};
  return memory_.span(table, size);
}

bool SurfaceCache::still_valid(const Entry& e, uint32_t at) const {
  // A descriptor running past the end of memory is never kept.
  if (at + DESC_BYTES > pc::MEMORY_SIZE) return false;
  if (std::memcmp(memory_.span(at, DESC_BYTES).data(), e.desc.data(), DESC_BYTES) != 0) return false;
  const auto table = table_bytes(e.desc);
  // Two empty tables match, leaving the descriptor's bytes alone to decide.
  return table.size() == e.table.size() &&
         (table.empty() || std::memcmp(table.data(), e.table.data(), table.size()) == 0);
}

void SurfaceCache::refill(Entry& e, uint32_t at, pc::FarPtr desc) {
  // This destroys the entry's former surface, so references to it end here.
  e.surface.emplace(memory_, desc);
  if (at + DESC_BYTES > pc::MEMORY_SIZE) {
    // No descriptor has this linear address, so the surface serves this call and is built anew on
    // the next.
    e.at = UINT32_MAX;
    return;
  }
  e.at = at;
  std::memcpy(e.desc.data(), memory_.span(at, DESC_BYTES).data(), DESC_BYTES);
  const auto table = table_bytes(e.desc);
  e.table.assign(table.begin(), table.end());
}

}  // namespace gk
