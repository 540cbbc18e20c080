// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gk/raster/blit.h"
#include "gk/raster/built_rows.h"
#include "gk/raster/centre_steps.h"
#include "gk/raster/column_gather.h"
#include "gk/raster/dot_repeat.h"
#include "gk/raster/large_magnify.h"
#include "gk/raster/row_image.h"
#include "gk/raster/shuffle_gather.h"

namespace gk {

namespace {

// A stretch's destination rows. Each source row the area's rows come from
// is built once (magnified rows repeat their source row), all of them before
// anything is written, so that a stretch within one bitmap reads only
// original dots; each destination row is then combined from its built row.
// A built row holds the bytes from the area's first byte column to its last.
template <class RowBuilder>
void stretch_rows(Surface& src, Surface& dst, const Box& from, const Box& to,
                  const ClipRect& area, WriteMode mode, RowBuilder& builder) {
  const int64_t sh = from.bottom - from.top, dh = to.bottom - to.top;
  const size_t columns = size_t((area.right >> 3) - (area.left >> 3) + 1);
  const int64_t rows = area.bottom - area.top + 1;
  const size_t built_rows = size_t(std::min(rows, sh));
  // Every byte is written before it is read, so the buffer is not cleared
  // (new without an initialiser, for library versions without
  // make_unique_for_overwrite).
  const std::unique_ptr<uint8_t[]> built(new uint8_t[columns * built_rows]);

  // Where each destination row's built row starts.
  std::vector<uint32_t> from_built(static_cast<size_t>(rows));
  CentreSteps steps(sh, dh, area.top - to.top);
  uint8_t* out = built.get();
  int64_t made = -1;  // the source row (from from.top) last built
  for (int64_t i = 0; i < rows; ++i, steps.next()) {
    if (steps.value() != made) {
      if (made >= 0) out += columns;
      made = steps.value();
      const auto line = source_row(src, from.top + int(made));
      if (line.empty()) {
        std::memset(out, 0, columns);
      } else {
        builder.build(line, out);
      }
    }
    from_built[size_t(i)] = uint32_t(out - built.get());
  }

  detail::with_mode(mode, [&]<int MODE>() {
    write_built_rows<MODE>(dst, area, built.get(), from_built, columns);
  });
}

}  // namespace

void stretch_bits(Surface& src, Surface& dst, const Box& from, const Box& to,
                  const ClipRect& clip, WriteMode mode) {
  const int64_t sw = from.right - from.left, sh = from.bottom - from.top;
  const int64_t dw = to.right - to.left, dh = to.bottom - to.top;
  if (sw <= 0 || sh <= 0) return;
  const ClipRect area = target_area(dst, to.left, to.top, int(dw), int(dh), clip);
  if (area.empty()) return;
  if (dw >= sw && dw % sw == 0 && dw / sw <= MAX_WHOLE_REPEAT) {
    DotRepeat repeat(int(dw / sw), from.left, to.left, area.left, area.right, src.width());
    stretch_rows(src, dst, from, to, area, mode, repeat);
  } else if (dw > 7 * sw) {
    LargeMagnify magnify(from, to, area, src.width());
    stretch_rows(src, dst, from, to, area, mode, magnify);
  } else {
    // Any other scale: the source dot of every destination dot of the built
    // rows, found once; dots of the edge bytes outside the area take none.
    const int first_dot = 8 * (area.left >> 3);
    std::vector<int> source_x(size_t(8 * ((area.right >> 3) - (area.left >> 3) + 1)), -1);
    CentreSteps steps(sw, dw, area.left - to.left);
    for (int x = area.left; x <= area.right; ++x, steps.next())
      source_x[size_t(x - first_dot)] = from.left + int(steps.value());
    if (ShuffleGather::available() && ShuffleGather::suits(sw, dw)) {
      ShuffleGather gather(source_x, src.width(), src.bytes_per_row());
      if (gather.fits()) {
        stretch_rows(src, dst, from, to, area, mode, gather);
        return;
      }
    }
    ColumnGather gather(source_x, src.width(), src.bytes_per_row());
    stretch_rows(src, dst, from, to, area, mode, gather);
  }
}

}  // namespace gk
