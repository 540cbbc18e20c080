// SPDX-License-Identifier: MIT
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

#include <cstdint>
#include <span>
#include <vector>

namespace gk {

class ColumnGather {
 public:
  // Dot d of the destination row (0 .. 8 * columns - 1) takes source dot
  // `source_x[d]`; a value outside 0..source_width-1 gives 0. Source rows
  // are `source_bytes` long.
  ColumnGather(std::span<const int> source_x, int source_width, int source_bytes);

  // One destination row from one source row.
  void build(std::span<const uint8_t> line, uint8_t* out);

 private:
  // A byte read by table: the two bytes of the padded row from `at` on,
  // joined and shifted right by `drop`, index its table. A byte without
  // source dots, and one gathered dot by dot, use the table of zeros.
  struct Column {
    uint32_t at = 0;
    uint32_t table = 0;  // where its table starts in tables_
    uint32_t drop = 0;
  };
  // A byte gathered dot by dot (a reduction), after the others.
  struct DotColumn {
    uint32_t column;
    uint32_t first;  // its first dot's entry in dot_byte_ and dot_shift_
  };
  uint32_t table_for(uint32_t arrangement);

  std::vector<Column> columns_;
  std::vector<DotColumn> dot_columns_;
  std::vector<uint8_t> padded_;  // the source row, dots past its width 0, two zero bytes more
  std::vector<uint8_t> tables_;  // 256 bytes for each arrangement
  std::vector<uint32_t> arrangements_;  // the arrangement of each table
  // For the dot-by-dot columns, each dot's byte of the padded row (a zero
  // byte after the row for a dot that reads 0) and its place in that byte.
  std::vector<uint32_t> dot_byte_;
  std::vector<uint8_t> dot_shift_;
  int source_width_;
};

}  // namespace gk
