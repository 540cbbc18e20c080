// SPDX-License-Identifier: MIT
#pragma once
// Destination rows of a copy magnified across by a whole factor k of 1 to
// 16: each source dot becomes k destination dots in a row, so each byte of
// source dots turns into its k destination bytes. Up to eight times, fixed
// tables give those bytes; beyond, two tables made for the copy give the
// bytes of each half of a source byte, joined.

#include <cstdint>
#include <span>
#include <vector>

#include "gk/raster/byte_vectors.h"

namespace gk {

constexpr int MAX_REPEAT = 8;
constexpr int MAX_WHOLE_REPEAT = 16;

// Each of `count` bytes of dots as its `factor` (1..8) bytes of repeated
// dots, one after another from `out` on.
void repeat_dots(int factor, const uint8_t* dots, size_t count, uint8_t* out);

class DotRepeat {
 public:
  // The rows cover destination dots area_left..area_right (inside the
  // destination span), from the byte holding area_left to the byte holding
  // area_right. The source span starts at source dot `from_left`, the
  // destination span at `to_left`; source dots outside 0..source_width-1
  // read as 0.
  DotRepeat(int factor, int from_left, int to_left, int area_left, int area_right,
            int source_width);

  // One destination row from one source row.
  void build(std::span<const uint8_t> line, uint8_t* out);

 private:
  void make_half_tables();
  void repeat_by_halves(const uint8_t* dots, uint8_t* out) const;

  int factor_;
  int first_source_;  // the source dot of the first dot repeated
  int source_width_;
  size_t columns_;    // bytes of a built row
  int lead_;          // bytes of the repeated row before its first dot
  size_t skip_bytes_; // bytes of the repeated row before the built row's first byte
  int skip_dots_;     // and dots after them
  std::vector<uint8_t> dots_;    // the source dots repeated, from first_source_ on
  std::vector<uint8_t> wide_;    // those dots repeated, when off the built row's grid
                                 // or repeated more than eight times
  std::vector<Bytes16> halves_;  // beyond eight: the bytes of a high half, then of a low half
};

}  // namespace gk
