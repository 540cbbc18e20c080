#include <cstdint>
#include <cstring>
#include <vector>

#include "gk/raster/blit.h"
#include "gk/raster/column_gather.h"
#include "gk/raster/row_image.h"

namespace gk {

void stretch_bits(Surface& src, Surface& dst, const Box& from, const Box& to,
                  const ClipRect& clip, WriteMode mode) {
  const int64_t sw = from.right - from.left, sh = from.bottom - from.top;
  const int64_t dw = to.right - to.left, dh = to.bottom - to.top;
  if (sw <= 0 || sh <= 0) return;
  const ClipRect area = target_area(dst, to.left, to.top, int(dw), int(dh), clip);
  if (area.empty()) return;
  RowImage image(area);
  // The source dot of every destination dot of the image's rows, found
  // once; dots of the edge bytes outside the area take none.
  std::vector<int> source_x(size_t(8 * image.columns()), -1);
  for (int x = area.left; x <= area.right; ++x)
    source_x[size_t(x - 8 * image.first_column())] =
        from.left + int(((2 * (x - to.left) + 1) * sw) / (2 * dw));
  ColumnGather columns(source_x, src.width());
  int built_from = INT32_MIN;  // the source row the last built row came from
  const size_t row_bytes = size_t(image.columns());
  for (int y = area.top; y <= area.bottom; ++y) {
    const int sy = from.top + int(((2 * (y - to.top) + 1) * sh) / (2 * dh));
    uint8_t* out = image.row(y - area.top);
    if (sy == built_from) {
      // Rows magnified from the same source row are the same.
      std::memcpy(out, out - row_bytes, row_bytes);
      continue;
    }
    built_from = sy;
    if (const auto line = source_row(src, sy); !line.empty()) columns.gather(line, out);
  }
  image.write(dst, area, mode);
}

}  // namespace gk
