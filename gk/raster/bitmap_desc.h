// SPDX-License-Identifier: MIT
#pragma once
// The kernel's bitmap descriptor as it lies in PC memory: 16-bit words
//   0      copied with the descriptor
//   1      0 for an off-screen bitmap, 1 for the screen
//   2-3    not used
//   4      bytes per row = (width x bits per dot + 7) / 8
//   5      width in dots
//   6      rows
//   7-8    copied with the descriptor
//   9      bits per dot (1)
//   10     planes (1)
//   11-12  far pointer to the row table of plane 0: `rows` far pointers,
//          one to the first byte of each row
// Dots are one bit each, most significant bit leftmost, 1 = set.

#include <cstdint>

namespace gk {

#pragma pack(push, 1)
struct BitmapDescWords {
  uint16_t word0;
  uint16_t on_screen;
  uint16_t unused2;
  uint16_t unused3;
  uint16_t bytes_per_row;
  uint16_t width;
  uint16_t rows;
  uint16_t word7;
  uint16_t word8;
  uint16_t bits_per_dot;
  uint16_t planes;
  uint16_t row_table_offset;
  uint16_t row_table_segment;
};
#pragma pack(pop)
static_assert(sizeof(BitmapDescWords) == 26);

}  // namespace gk
