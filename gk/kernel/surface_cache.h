// SPDX-License-Identifier: MIT
#pragma once
// Surfaces for the bitmap descriptors that programs pass to copies, kept
// from call to call. A descriptor and its row table are program memory that
// may change at any time, so an entry serves only while the descriptor's
// bytes and its table's bytes are still those it was read from: comparing
// them costs far less than reading the table again.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gk/raster/bitmap_desc.h"
#include "gk/raster/surface.h"
#include "pc/memory.h"

namespace gk {

class SurfaceCache {
 public:
  explicit SurfaceCache(pc::Memory& memory) : memory_(memory) {}
  SurfaceCache(const SurfaceCache&) = delete;
  SurfaceCache& operator=(const SurfaceCache&) = delete;

  // The surface of `desc` as its bytes are now. The two most recently
  // returned stay valid across the next call.
  Surface& get(pc::FarPtr desc);

 private:
  struct Entry {
    uint32_t at = UINT32_MAX;  // linear address of the descriptor
    std::array<uint8_t, sizeof(BitmapDescWords)> desc{};
    std::vector<uint8_t> table;  // the row table's bytes, when it lies in memory
    std::optional<Surface> surface;
    uint64_t used = 0;
  };
  static constexpr size_t ENTRIES = 4;

  bool still_valid(const Entry& e, uint32_t at) const;
  void refill(Entry& e, uint32_t at, pc::FarPtr desc);
  // The row table's bytes as the descriptor bytes name them, or an empty
  // span when the table does not lie wholly in memory.
  std::span<const uint8_t> table_bytes(const std::array<uint8_t, sizeof(BitmapDescWords)>& d) const;

  pc::Memory& memory_;
  std::array<Entry, ENTRIES> entries_;
  uint64_t clock_ = 0;
};

}  // namespace gk
