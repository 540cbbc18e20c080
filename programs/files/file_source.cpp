// SPDX-License-Identifier: MIT
#include "programs/files/file_source.h"

#include <algorithm>
#include <cstring>

#include "programs/core/buffers.h"

namespace vellomatic {

// Moves bytes into and within PC memory; at the end of its bytes a read answers a short count,
// then 0, and not an error.
DosAnswer BytesSource::read(pc::FarPtr to, uint16_t count) {
  const size_t n = std::min<size_t>(count, bytes_.size() - at_);
  pc::Memory& memory = pc_memory();
  for (size_t i = 0; i < n; ++i) memory.write8(to.plus(int32_t(i)).linear(), bytes_[at_ + i]);
  at_ += n;
  return DosAnswer{true, uint16_t(n)};
}

// Linear 0x12345 gives offset 5 in segment 0x1234. Linear addresses must lie below 1 MB, or the
// segment loses its top bits.
pc::FarPtr far_at(uint32_t linear) { return pc::FarPtr{uint16_t(linear & 0xF), uint16_t(linear >> 4)}; }

void move_bytes(uint32_t to, uint32_t from, uint32_t n) {
  pc::Memory& memory = pc_memory();
  const auto source = memory.span(from, n);
  std::memmove(memory.span(to, n).data(), source.data(), n);
}

}  // namespace vellomatic
