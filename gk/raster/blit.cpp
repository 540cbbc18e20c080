#include "gk/raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

void copy_bits(Surface& src, Surface& dst, const Box& from, const Box& to, const ClipRect& clip,
               WriteMode mode) {
  const int width = from.right - from.left, height = from.bottom - from.top;
  const Target t = target_area(dst, to.left, to.top, width, height, clip);
  if (t.empty()) return;
  RowImage image(t.area);
  std::vector<uint8_t> line(size_t(src.bytes_per_row()));
  const int shift = from.left - to.left;  // source x = destination x + shift
  for (int y = t.area.top; y <= t.area.bottom; ++y) {
    read_row(src, y - to.top + from.top, line);
    uint8_t* out = image.row(y - t.area.top);
    for (int c = 0; c < image.columns(); ++c)
      out[c] = dots_at(line, src.width(), 8 * (image.first_column() + c) + shift);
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
  std::vector<uint8_t> line(size_t(src.bytes_per_row()));
  // Source column of every destination dot of the area, found once.
  std::vector<int> source_x(size_t(t.area.right - t.area.left + 1));
  for (int x = t.area.left; x <= t.area.right; ++x)
    source_x[size_t(x - t.area.left)] =
        from.left + int(((2 * (x - to.left) + 1) * sw) / (2 * dw));
  int loaded = INT32_MIN;
  for (int y = t.area.top; y <= t.area.bottom; ++y) {
    const int sy = from.top + int(((2 * (y - to.top) + 1) * sh) / (2 * dh));
    if (sy != loaded) {
      read_row(src, sy, line);
      loaded = sy;
    }
    uint8_t* out = image.row(y - t.area.top);
    for (int x = t.area.left; x <= t.area.right; ++x) {
      const int sx = source_x[size_t(x - t.area.left)];
      if (sx < 0 || sx >= src.width() || !((line[size_t(sx >> 3)] >> (7 - (sx & 7))) & 1))
        continue;
      const int c = (x >> 3) - image.first_column();
      out[c] = uint8_t(out[c] | (0x80 >> (x & 7)));
    }
  }
  image.write(dst, t.area, mode);
}

}  // namespace gk
