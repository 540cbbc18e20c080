// SPDX-License-Identifier: MIT
#pragma once
// Destination rows of a copy magnified across by more than seven times, as
// the fat-bit editor's view is: the eight dots of a destination byte then
// come from at most two neighbouring source dots. Each source dot is spread
// to a whole byte of its value once per row, and each destination byte
// takes its leading dots from one such byte and the rest from the next.

#include <cstdint>
#include <span>
#include <vector>

#include "gk/raster/shapes.h"
#include "gk/raster/surface.h"

namespace gk {

class LargeMagnify {
 public:
  // The rows cover destination dots area.left..area.right of the stretch of
  // source span `from` to destination span `to` (dw > 7 * sw), from the byte
  // holding area.left to the byte holding area.right; source dots outside
  // 0..source_width-1 read as 0.
  LargeMagnify(const Box& from, const Box& to, const ClipRect& area, int source_width);

  // One destination row from one source row.
  void build(std::span<const uint8_t> line, uint8_t* out);

 private:
  struct Column {
    uint32_t dot;  // the source dot (from first_source_) of the byte's leading dots
    uint8_t lead;  // the leading dots; the others take the next source dot
  };
  int first_source_;
  int source_width_;
  std::vector<Column> columns_;
  std::vector<uint8_t> dots_;    // the source dots wanted, eight to a byte
  std::vector<uint8_t> spread_;  // each of them as 0x00 or 0xFF
};

}  // namespace gk
