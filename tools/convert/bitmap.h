// SPDX-License-Identifier: MIT
#pragma once
// A one-bit picture packed the way the program's files hold it: rows of
// whole bytes, the most significant bit the leftmost dot, 1 a printed dot.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace convert {

struct Bitmap {
  int width = 0;
  int height = 0;
  int row_bytes = 0;
  std::vector<uint8_t> bytes;

  Bitmap() = default;
  Bitmap(int w, int h)
      : width(w), height(h), row_bytes((w + 7) / 8), bytes(std::size_t(row_bytes) * std::size_t(h)) {}

  uint8_t* row(int y) { return bytes.data() + std::size_t(y) * std::size_t(row_bytes); }
  const uint8_t* row(int y) const { return bytes.data() + std::size_t(y) * std::size_t(row_bytes); }
  bool at(int x, int y) const { return (row(y)[x >> 3] << (x & 7)) & 0x80; }
  void set(int x, int y) { row(y)[x >> 3] = uint8_t(row(y)[x >> 3] | (0x80 >> (x & 7))); }
  friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

// Copies every dot of `from` into `to` with its top left at (x, y); what
// falls outside `to` is left out.
void paste(const Bitmap& from, Bitmap& to, int x, int y);

// The part of `from` that starts at (x, y) and is `width` x `height` dots,
// cut to what `from` holds.
Bitmap cut(const Bitmap& from, int x, int y, int width, int height);

}  // namespace convert
