#include "gk/raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gk/raster/column_gather.h"
#include "gk/raster/paint.h"

namespace gk {

namespace {

// The destination area a copy may write: its rows, and each row's dots.
struct Target {
  ClipRect area;
  bool empty() const { return area.empty(); }
};

Target target_area(Surface& dst, int x, int y, int width, int height, const ClipRect& clip) {
  const ClipRect wanted{x, y, x + width - 1, y + height - 1};
  return Target{wanted.intersect(clip).intersect(dst.bounds())};
}

// The bytes of the destination rows, built from the source first and then
// combined, so that overlapping copies read only original dots.
class RowImage {
 public:
  RowImage(const ClipRect& area)
      : first_column_(area.left >> 3),
        columns_((area.right >> 3) - first_column_ + 1),
        bytes_(size_t(columns_) * size_t(area.bottom - area.top + 1), 0) {}

  uint8_t* row(int index) { return bytes_.data() + size_t(index) * size_t(columns_); }
  int first_column() const { return first_column_; }
  int columns() const { return columns_; }

  void write(Surface& dst, const ClipRect& area, WriteMode mode) {
    for (int y = area.top; y <= area.bottom; ++y) {
      const uint8_t* bytes = row(y - area.top);
      combine_run(dst, y, area.left, area.right, mode,
                  [&](int c) { return bytes[c - first_column_]; });
    }
  }

 private:
  int first_column_, columns_;
  std::vector<uint8_t> bytes_;
};

}  // namespace

namespace {

// The lowest and highest byte address that rows top..bottom of a surface
// use, for the overlap test of a copy.
struct AddressRange {
  uint32_t low = UINT32_MAX, high = 0;
  bool meets(const AddressRange& o) const { return low <= o.high && o.low <= high; }
};

AddressRange rows_range(const Surface& s, int top, int bottom) {
  AddressRange r;
  for (int y = std::max(top, 0); y <= std::min(bottom, s.height() - 1); ++y) {
    const uint32_t row = s.row(y);
    r.low = std::min(r.low, row);
    r.high = std::max(r.high, row + uint32_t(s.bytes_per_row()) - 1);
  }
  return r;
}

// Source row `sy`, or an empty row when it is absent (all its dots 0).
std::span<const uint8_t> source_row(Surface& src, int sy) {
  const uint32_t row = src.row(sy);
  if (row == Surface::NO_ROW) return {};
  return src.memory().span(row, uint32_t(src.bytes_per_row()));
}

}  // namespace

void copy_bits(Surface& src, Surface& dst, const Box& from, const Box& to, const ClipRect& clip,
               WriteMode mode) {
  const int width = from.right - from.left, height = from.bottom - from.top;
  const Target t = target_area(dst, to.left, to.top, width, height, clip);
  if (t.empty()) return;
  const int shift = from.left - to.left;  // source x = destination x + shift
  const int row_shift = from.top - to.top;
  const bool overlap = rows_range(src, t.area.top + row_shift, t.area.bottom + row_shift)
                           .meets(rows_range(dst, t.area.top, t.area.bottom));
  if (!overlap) {
    // Nothing written can be read again: straight from row to row.
    for (int y = t.area.top; y <= t.area.bottom; ++y) {
      const auto line = source_row(src, y + row_shift);
      combine_shifted_run(dst, y, t.area.left, t.area.right, mode, line,
                          line.empty() ? 0 : src.width(), shift);
    }
    return;
  }
  RowImage image(t.area);
  const int last_column = image.first_column() + image.columns() - 1;
  for (int y = t.area.top; y <= t.area.bottom; ++y) {
    const auto line = source_row(src, y + row_shift);
    detail::combine_shifted<N_REPLACE>(image.row(y - t.area.top), image.first_column(), last_column,
                                       0xFF, 0xFF, line, line.empty() ? 0 : src.width(), shift);
  }
  image.write(dst, t.area, mode);
}

void stretch_bits(Surface& src, Surface& dst, const Box& from, const Box& to,
                  const ClipRect& clip, WriteMode mode) {
  const int64_t sw = from.right - from.left, sh = from.bottom - from.top;
  const int64_t dw = to.right - to.left, dh = to.bottom - to.top;
  if (sw <= 0 || sh <= 0) return;
  const Target t = target_area(dst, to.left, to.top, int(dw), int(dh), clip);
  if (t.empty()) return;
  RowImage image(t.area);
  // The source dot of every destination dot of the image's rows, found
  // once; dots of the edge bytes outside the area take none.
  std::vector<int> source_x(size_t(8 * image.columns()), -1);
  for (int x = t.area.left; x <= t.area.right; ++x)
    source_x[size_t(x - 8 * image.first_column())] =
        from.left + int(((2 * (x - to.left) + 1) * sw) / (2 * dw));
  ColumnGather columns(source_x, src.width());
  int built_from = INT32_MIN;  // the source row the last built row came from
  const size_t row_bytes = size_t(image.columns());
  for (int y = t.area.top; y <= t.area.bottom; ++y) {
    const int sy = from.top + int(((2 * (y - to.top) + 1) * sh) / (2 * dh));
    uint8_t* out = image.row(y - t.area.top);
    if (sy == built_from) {
      // Rows magnified from the same source row are the same.
      std::memcpy(out, out - row_bytes, row_bytes);
      continue;
    }
    built_from = sy;
    if (const auto line = source_row(src, sy); !line.empty()) columns.gather(line, out);
  }
  image.write(dst, t.area, mode);
}

}  // namespace gk
