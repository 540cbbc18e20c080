// SPDX-License-Identifier: MIT
#include "tools/convert/aspect.h"

#include <cstdint>
#include <cstring>

namespace convert {

// A page's height is rounded down by the integer division, so 100 rows become 166.
int aspect_height(Kind kind, int height) { return kind == Kind::Page ? height * 5 / 3 : height * 2; }

Bitmap stretch_rows(const Bitmap& from, int height) {
  Bitmap to(from.width, height);
  for (int y = 0; y < height; ++y) {
    // The product is taken in 64 bits so it cannot overflow; 3 rows stretched to 5 read rows 0, 0,
    // 1, 1, 2.
    const int source = int(int64_t(y) * from.height / height);
    std::memcpy(to.row(y), from.row(source), std::size_t(from.row_bytes));
  }
  return to;
}

}  // namespace convert
