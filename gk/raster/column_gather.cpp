// SPDX-License-Identifier: MIT
#include "gk/raster/column_gather.h"

#include <algorithm>
#include <cstring>

#include "gk/raster/byte_vectors.h"

namespace gk {

namespace {

constexpr uint32_t NO_DOT = 0xF;  // an arrangement's code for a dot that reads 0
constexpr uint32_t EMPTY_ARRANGEMENT = 0xFFFFFFFF;  // every dot reads 0

// The arrangement of one destination byte: for each of its dots, the
// source dot's distance from the leftmost one (0..7) or NO_DOT, four bits
// each.
uint32_t arrangement(std::span<const int> xs, int first, int width) {
  uint32_t code = 0;
  for (int i = 0; i < 8; ++i) {
    const int x = xs[size_t(i)];
    const uint32_t d = (x >= 0 && x < width) ? uint32_t(x - first) : NO_DOT;
    code |= d << (4 * i);
  }
  return code;
}

// A scaled copy's arrangements repeat with a short period (a line's
// pattern of steps over eight dots takes at most nine forms), so the
// search for a known one looks only this far back.
constexpr size_t RECENT_ARRANGEMENTS = 16;

}  // namespace

// The table of an arrangement: for each byte of eight source dots, the
// destination byte.
uint32_t ColumnGather::table_for(uint32_t code) {
  const size_t known = arrangements_.size();
  for (size_t i = known; i > 0 && i + RECENT_ARRANGEMENTS > known; --i)
    if (arrangements_[i - 1] == code) return uint32_t(256 * (i - 1));
  // Each half of the source byte on its own, then every pair joined: a
  // high half's bytes with the sixteen low halves' at once.
  uint8_t from_dot[8] = {};  // source bit (1 << b) to destination bits
  for (int i = 0; i < 8; ++i)
    if (const uint32_t d = (code >> (4 * i)) & 0xF; d != NO_DOT)
      from_dot[7 - d] = uint8_t(from_dot[7 - d] | (0x80 >> i));
  uint8_t high[16] = {}, low[16] = {};
  for (unsigned v = 1; v < 16; ++v) {
    high[v] = uint8_t(high[v & (v - 1)] | from_dot[4 + __builtin_ctz(v)]);
    low[v] = uint8_t(low[v & (v - 1)] | from_dot[__builtin_ctz(v)]);
  }
  const size_t at = tables_.size();
  tables_.resize(at + 256);
  const Bytes16 lows = load16(low);
  for (int h = 0; h < 16; ++h) store16(tables_.data() + at + 16 * h, lows | high[h]);
  arrangements_.push_back(code);
  return uint32_t(at);
}

ColumnGather::ColumnGather(std::span<const int> source_x, int source_width, int source_bytes)
    : source_width_(source_width) {
  padded_.assign(size_t(source_bytes) + 2, 0);
  table_for(EMPTY_ARRANGEMENT);  // the table of zeros, at 0
  columns_.reserve(source_x.size() / 8);
  for (size_t c = 0; c * 8 < source_x.size(); ++c) {
    const auto xs = source_x.subspan(c * 8, 8);
    int low = INT32_MAX, high = INT32_MIN;
    for (int x : xs)
      if (x >= 0 && x < source_width) {
        low = std::min(low, x);
        high = std::max(high, x);
      }
    Column column;
    if (low != INT32_MAX && high - low < 8) {
      column.at = uint32_t(low >> 3);
      column.drop = uint32_t(8 - (low & 7));
      column.table = table_for(arrangement(xs, low, source_width));
    } else if (low != INT32_MAX) {
      dot_columns_.push_back({uint32_t(c), uint32_t(dot_byte_.size())});
      for (int x : xs) {
        const bool inside = x >= 0 && x < source_width;
        dot_byte_.push_back(inside ? uint32_t(x >> 3) : uint32_t(source_bytes));
        dot_shift_.push_back(inside ? uint8_t(7 - (x & 7)) : 0);
      }
    }
    columns_.push_back(column);
  }
}

void ColumnGather::build(std::span<const uint8_t> line, uint8_t* out) {
  // A copy of the row's bytes that hold its dots, the dots past its width
  // cleared; the bytes after them stay 0 from the start (two more than the
  // row), so that any eight dots read as two bytes joined.
  const size_t whole = size_t(source_width_ >> 3);
  const size_t bytes = std::min(line.size(), whole + ((source_width_ & 7) ? 1 : 0));
  std::memcpy(padded_.data(), line.data(), bytes);
  if (bytes > whole) padded_[whole] = uint8_t(padded_[whole] & ~(0xFF >> (source_width_ & 7)));
  const uint8_t* row = padded_.data();
  const uint8_t* tables = tables_.data();
  const Column* columns = columns_.data();
  const size_t count = columns_.size();
  for (size_t c = 0; c < count; ++c) {
    const Column column = columns[c];
    const unsigned pair = unsigned(row[column.at]) << 8 | row[column.at + 1];
    out[c] = tables[column.table + ((pair >> column.drop) & 0xFF)];
  }
  for (const DotColumn& column : dot_columns_) {
    const uint32_t* at = dot_byte_.data() + column.first;
    const uint8_t* shifts = dot_shift_.data() + column.first;
    unsigned b = 0;
    for (int i = 0; i < 8; ++i) b = b << 1 | ((row[at[i]] >> shifts[i]) & 1);
    out[column.column] = uint8_t(b);
  }
}

}  // namespace gk
