// SPDX-License-Identifier: MIT
#include "gk/raster/shuffle_gather.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace gk {

namespace {

constexpr int BLOCK_DOTS = 16;

// Lane j of a block holds destination dot 7 - j of its first byte, lane
// 8 + j dot 7 - j of its second: a byte's first dot is its top bit, and the
// mask of the lanes' top bits has lane 0 in bit 0.
constexpr int dot_of_lane(int lane) { return (lane & 8) + 7 - (lane & 7); }

}  // namespace

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)

bool ShuffleGather::available() { return __builtin_cpu_supports("ssse3"); }

namespace {

using Chars16 = char __attribute__((vector_size(16)));

// The blocks' destination bytes, two a block (one for a last block past
// `columns`).
[[gnu::target("ssse3"), gnu::noinline]] void gather_blocks(const uint8_t* row, const uint32_t* at,
                                                           const Bytes16* byte_of,
                                                           const Bytes16* bit_of, size_t count,
                                                           uint8_t* out, size_t columns) {
  for (size_t k = 0; k < count; ++k) {
    const Bytes16 bytes = __builtin_shuffle(load16(row + at[k]), byte_of[k]);
    const Chars16 off = Chars16((bytes & bit_of[k]) == Bytes16{});
    const uint16_t mask = uint16_t(~unsigned(__builtin_ia32_pmovmskb128(off)));
    // Both bytes at once (the first is the low one), but only one for a
    // last block past the row's end.
    if (2 * k + 1 < columns) {
      std::memcpy(out + 2 * k, &mask, 2);
    } else {
      out[2 * k] = uint8_t(mask);
    }
  }
}

}  // namespace

#else

bool ShuffleGather::available() { return false; }

namespace {

// Lane by lane, for processors without a byte shuffle (never chosen).
void gather_blocks(const uint8_t* row, const uint32_t* at, const Bytes16* byte_of,
                   const Bytes16* bit_of, size_t count, uint8_t* out, size_t columns) {
  for (size_t k = 0; k < count; ++k) {
    unsigned mask = 0;
    for (int lane = 0; lane < BLOCK_DOTS; ++lane) {
      const uint8_t b = byte_of[k][lane], bit = bit_of[k][lane];
      if (row[at[k] + b] & bit) mask |= 1u << lane;
    }
    out[2 * k] = uint8_t(mask);
    if (2 * k + 1 < columns) out[2 * k + 1] = uint8_t(mask >> 8);
  }
}

}  // namespace

#endif

ShuffleGather::ShuffleGather(std::span<const int> source_x, int source_width, int source_bytes)
    : padded_(size_t(source_bytes) + BLOCK_DOTS, 0), columns_(source_x.size() / 8),
      source_width_(source_width) {
  const size_t count = (source_x.size() + BLOCK_DOTS - 1) / BLOCK_DOTS;
  at_.resize(count);
  byte_of_.resize(count);
  bit_of_.resize(count);
  for (size_t k = 0; k < count; ++k) {
    // Each lane's source dot (-1 for none), and the block's lowest and
    // highest.
    int xs[BLOCK_DOTS];
    int low = INT_MAX, high = -1;
    for (int lane = 0; lane < BLOCK_DOTS; ++lane) {
      const size_t d = BLOCK_DOTS * k + size_t(dot_of_lane(lane));
      const int x = d < source_x.size() ? source_x[d] : -1;
      xs[lane] = x >= 0 && x < source_width ? x : -1;
      if (xs[lane] >= 0) {
        low = std::min(low, x);
        high = std::max(high, x);
      }
    }
    at_[k] = low == INT_MAX ? 0 : uint32_t(low >> 3);
    if (high >= 0 && (high >> 3) - int(at_[k]) >= BLOCK_DOTS) fits_ = false;
    uint8_t byte_of[BLOCK_DOTS], bit_of[BLOCK_DOTS];
    for (int lane = 0; lane < BLOCK_DOTS; ++lane) {
      // A lane without a source dot keeps no bit of the byte it takes.
      const int x = xs[lane];
      byte_of[lane] = x >= 0 ? uint8_t(std::min((x >> 3) - int(at_[k]), BLOCK_DOTS - 1)) : 0;
      bit_of[lane] = x >= 0 ? uint8_t(0x80 >> (x & 7)) : 0;
    }
    byte_of_[k] = load16(byte_of);
    bit_of_[k] = load16(bit_of);
  }
}

void ShuffleGather::build(std::span<const uint8_t> line, uint8_t* out) {
  // The row's bytes that hold its dots, and sixteen more so that every
  // block's sixteen bytes lie inside the copy. Dots past the width are
  // never taken (no lane names one), so they are copied as they are.
  const size_t bytes = std::min(line.size(), size_t((source_width_ + 7) >> 3));
  std::memcpy(padded_.data(), line.data(), bytes);
  gather_blocks(padded_.data(), at_.data(), byte_of_.data(), bit_of_.data(), at_.size(), out, columns_);
}

}  // namespace gk
