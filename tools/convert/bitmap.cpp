// SPDX-License-Identifier: MIT
#include "tools/convert/bitmap.h"

#include <algorithm>
#include <cstring>

namespace convert {

void paste(const Bitmap& from, Bitmap& to, int x, int y) {
  const int w = std::min(from.width, to.width - x);
  const int h = std::min(from.height, to.height - y);
  for (int r = 0; r < h; ++r) {
    // Whole bytes can be copied only when x starts a byte and w ends one: x 8 and w 16 put two
    // bytes at offset 1.
    if ((x & 7) == 0 && (w & 7) == 0) {
      std::memcpy(to.row(y + r) + x / 8, from.row(r), std::size_t(w / 8));
      continue;
    }
    for (int c = 0; c < w; ++c)
      if (from.at(c, r)) to.set(x + c, y + r);
  }
}

Bitmap cut(const Bitmap& from, int x, int y, int width, int height) {
  Bitmap part(std::clamp(width, 0, from.width - x), std::clamp(height, 0, from.height - y));
  // Dots go one by one because x may fall inside a byte; the new bitmap starts all 0, so only
  // printed dots are set.
  for (int r = 0; r < part.height; ++r)
    for (int c = 0; c < part.width; ++c)
      if (from.at(x + c, y + r)) part.set(c, r);
  return part;
}

}  // namespace convert
