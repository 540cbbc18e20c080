// SPDX-License-Identifier: MIT
#include "tools/convert/grey_picture.h"

#include <algorithm>
#include <cstring>

namespace convert {

// Makes a smaller picture of levels from a larger one, by copying a part or by averaging boxes of
// pixels; both return a new picture and leave `from` alone. The cut needs a corner inside the
// picture, x 0..from.width and y 0..from.height, as the clamps need an upper bound that is not
// negative. It copies row by row because the two widths may differ.
GreyPicture cut(const GreyPicture& from, int x, int y, int width, int height) {
  GreyPicture part(std::clamp(width, 0, from.width - x), std::clamp(height, 0, from.height - y));
  for (int r = 0; r < part.height; ++r)
    std::memcpy(&part.at(0, r), &from.levels[std::size_t(y + r) * std::size_t(from.width) + std::size_t(x)],
                std::size_t(part.width));
  return part;
}

// Each new pixel averages the old ones in its box: columns [x0, x1) and rows
// [y0, y1) of the old picture, at least one of each.
GreyPicture shrink(const GreyPicture& from, int width, int height) {
  // With the new size no larger than the old, every box holds at least one old pixel and `count`
  // below is never 0. `from` must not be empty.
  width = std::clamp(width, 1, from.width);
  height = std::clamp(height, 1, from.height);
  GreyPicture to(width, height);
  std::vector<int> x_start(std::size_t(width) + 1);
  // Ten columns made three start at 0, 3, 6 and end at 10: boxes of 3, 3 and 4 with no gap or
  // overlap. The 64-bit product keeps large sizes from overflowing.
  for (int x = 0; x <= width; ++x) x_start[std::size_t(x)] = int(int64_t(x) * from.width / width);
  std::vector<uint32_t> sums(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const int y0 = int(int64_t(y) * from.height / height);
    const int y1 = int(int64_t(y + 1) * from.height / height);
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = y0; sy < y1; ++sy)
      for (int x = 0; x < width; ++x)
        for (int sx = x_start[std::size_t(x)]; sx < x_start[std::size_t(x) + 1]; ++sx)
          sums[std::size_t(x)] += from.at(sx, sy);
    for (int x = 0; x < width; ++x) {
      const uint32_t count = uint32_t(y1 - y0) * uint32_t(x_start[std::size_t(x) + 1] - x_start[std::size_t(x)]);
      // Half the count is added to round to the nearest: levels 0 and 255 give (255 + 1) / 2 =
      // 128.
      to.at(x, y) = uint8_t((sums[std::size_t(x)] + count / 2) / count);
    }
  }
  return to;
}

}  // namespace convert
