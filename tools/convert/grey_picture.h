// SPDX-License-Identifier: MIT
#pragma once
// A picture read from outside, reduced to one level a pixel: how far each
// pixel lies from the ink colour (0) towards the paper colour (255).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace convert {

struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> levels;  // row by row, `width` a row

  GreyPicture() = default;
  GreyPicture(int w, int h, uint8_t level = 255)
      : width(w), height(h), levels(std::size_t(w) * std::size_t(h), level) {}

  uint8_t& at(int x, int y) { return levels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  uint8_t at(int x, int y) const { return levels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The `width` x `height` part from (x, y), cut to what `from` holds.
GreyPicture cut(const GreyPicture& from, int x, int y, int width, int height);

// `from` made smaller (never larger) by averaging the pixels that fall into
// each new pixel.
GreyPicture shrink(const GreyPicture& from, int width, int height);

}  // namespace convert
