// SPDX-License-Identifier: MIT
#pragma once
// Building a magnified destination row by a byte shuffle, where the
// processor has one (SSSE3): sixteen destination dots at a time. Their
// source dots lie within sixteen dots of each other, so within three
// source bytes; one shuffle puts under each destination dot the byte that
// holds its source dot, a mask and a compare keep that dot, and the sixteen
// results' top bits are the two destination bytes. The arrangement is
// worked out once per copy.

#include <cstdint>
#include <span>
#include <vector>

#include "gk/raster/byte_vectors.h"

namespace gk {

class ShuffleGather {
 public:
  // Whether this processor can build rows this way.
  static bool available();
  // Whether a scale of sw source dots to dw destination dots suits it: any
  // sixteen destination dots side by side then take their source dots
  // from within sixteen bytes (magnifications, reductions up to seven).
  static bool suits(int64_t sw, int64_t dw) { return 15 * sw <= 112 * dw; }

  // As ColumnGather: dot d of the destination row (0 .. 8 * columns - 1)
  // takes source dot source_x[d]; a value outside 0..source_width-1 gives
  // 0. Source rows are `source_bytes` long.
  ShuffleGather(std::span<const int> source_x, int source_width, int source_bytes);

  // False if some sixteen destination dots reach further than sixteen
  // bytes after all: the copy then goes another way.
  bool fits() const { return fits_; }

  void build(std::span<const uint8_t> line, uint8_t* out);

 private:
  // For each block: the first of the sixteen source bytes it shuffles,
  // each lane's byte among them and its dot's bit there (0: no dot).
  std::vector<uint32_t> at_;
  std::vector<Bytes16> byte_of_, bit_of_;
  std::vector<uint8_t> padded_;  // the source row, 16 zero bytes more
  size_t columns_;
  int source_width_;
  bool fits_ = true;
};

}  // namespace gk
