// SPDX-License-Identifier: MIT
#pragma once
// The addresses of a band of a surface's rows, kept while characters are
// drawn on that one surface: a run of characters on one baseline asks for
// the same band again and again, and a surface's rows do not change.

#include <array>
#include <cstdint>

#include "gk/raster/surface.h"

namespace gk::text {

class RowAddresses {
 public:
  // The most rows a character covers: its cell and the underline below.
  static constexpr int MAX = 256;

  explicit RowAddresses(const Surface& surface) : surface_(surface) {}
  RowAddresses(const RowAddresses&) = delete;
  RowAddresses& operator=(const RowAddresses&) = delete;

  // The addresses of rows first .. first + count - 1 (Surface::row of each;
  // count at most MAX).
  const uint32_t* band(int first, int count) {
    if (first != first_ || count > count_) {
      for (int i = 0; i < count; ++i) at_[size_t(i)] = surface_.row(first + i);
      first_ = first;
      count_ = count;
    }
    return at_.data();
  }

 private:
  const Surface& surface_;
  int first_ = 0, count_ = 0;
  std::array<uint32_t, MAX> at_;
};

}  // namespace gk::text
