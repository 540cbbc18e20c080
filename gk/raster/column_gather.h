#pragma once
// Building a destination row from a source row when every destination dot
// takes one chosen source dot (a scaled copy). The choice is made once per
// copy; each row then costs one table lookup per destination byte.
//
// For a destination byte whose eight source dots lie within eight dots of
// each other (always so when magnifying), the eight source dots starting at
// the leftmost one are read as a byte and a 256-entry table, shared by all
// bytes with the same arrangement, gives the destination byte. Other bytes
// (a reduction) gather their dots one by one.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gk {

class ColumnGather {
 public:
  // Dot d of the destination row (0 .. 8 * columns - 1) takes source dot
  // `source_x[d]`; a value outside 0..source_width-1 gives 0.
  ColumnGather(std::span<const int> source_x, int source_width);

  // One destination row from one source row.
  void build(std::span<const uint8_t> line, uint8_t* out);

 private:
  static constexpr int32_t BY_DOTS = -1;  // a reduction: dot by dot
  static constexpr int32_t EMPTY = -2;    // no source dot: the byte is 0
  struct Column {
    uint32_t at = 0;      // the byte of the padded row holding the first dot
    uint32_t shift = 0;   // the first dot's place in it
    int32_t table = BY_DOTS;  // index into tables_, or BY_DOTS / EMPTY
  };
  std::vector<Column> columns_;
  std::vector<uint8_t> padded_;  // the source row, dots past its width 0, one byte more
  std::vector<std::array<uint8_t, 256>> tables_;
  std::vector<int> source_x_;  // for the dot-by-dot columns
  int source_width_;
};

}  // namespace gk
