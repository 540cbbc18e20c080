#include "gk/raster/column_gather.h"

#include <algorithm>
#include <map>

namespace gk {

namespace {

constexpr uint32_t NO_DOT = 0xF;  // an arrangement's code for a dot that reads 0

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

std::array<uint8_t, 256> table_for(uint32_t code) {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) {
      const uint32_t d = (code >> (4 * i)) & 0xF;
      if (d != NO_DOT && (v & (0x80 >> d))) out = uint8_t(out | (0x80 >> i));
    }
    t[size_t(v)] = out;
  }
  return t;
}

}  // namespace

ColumnGather::ColumnGather(std::span<const int> source_x, int source_width)
    : source_x_(source_x.begin(), source_x.end()), source_width_(source_width) {
  std::map<uint32_t, int> known;
  for (size_t c = 0; c * 8 < source_x.size(); ++c) {
    const auto xs = source_x.subspan(c * 8, 8);
    int low = INT32_MAX, high = INT32_MIN;
    for (int x : xs)
      if (x >= 0 && x < source_width) {
        low = std::min(low, x);
        high = std::max(high, x);
      }
    Column column;
    if (low == INT32_MAX) {
      column.table = EMPTY;
    } else if (high - low < 8) {
      const uint32_t code = arrangement(xs, low, source_width);
      auto [it, added] = known.emplace(code, int(tables_.size()));
      if (added) tables_.push_back(table_for(code));
      column.at = uint32_t(low >> 3);
      column.shift = uint32_t(low & 7);
      column.table = it->second;
    }
    columns_.push_back(column);
  }
}

void ColumnGather::build(std::span<const uint8_t> line, uint8_t* out) {
  // A copy of the row with the dots past its width cleared and a zero byte
  // after it, so that any eight dots read as two bytes joined.
  padded_.assign(line.begin(), line.end());
  padded_.push_back(0);
  const size_t whole = size_t(source_width_ >> 3);
  if (whole < line.size()) {
    padded_[whole] = uint8_t(padded_[whole] & ~(0xFF >> (source_width_ & 7)));
    std::fill(padded_.begin() + std::ptrdiff_t(whole) + 1, padded_.end(), uint8_t(0));
  }
  const uint8_t* row = padded_.data();
  const Column* columns = columns_.data();
  const std::array<uint8_t, 256>* tables = tables_.data();
  const size_t count = columns_.size();
  for (size_t c = 0; c < count; ++c) {
    const Column column = columns[c];
    if (column.table >= 0) {
      const unsigned pair = unsigned(row[column.at]) << 8 | row[column.at + 1];
      out[c] = tables[column.table][uint8_t((pair << column.shift) >> 8)];
      continue;
    }
    uint8_t b = 0;
    if (column.table == BY_DOTS)
      for (int i = 0; i < 8; ++i) {
        const int x = source_x_[c * 8 + size_t(i)];
        if (x >= 0 && x < source_width_ && ((row[size_t(x >> 3)] >> (7 - (x & 7))) & 1))
          b = uint8_t(b | (0x80 >> i));
      }
    out[c] = b;
  }
}

}  // namespace gk
