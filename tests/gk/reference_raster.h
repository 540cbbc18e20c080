// SPDX-License-Identifier: MIT
#pragma once
// A plain dot-by-dot model of a 1-bit bitmap and of what the kernel's
// raster operations do to it, written for clarity and kept apart from the
// kernel's own word-wise code: the differential tests compare the two.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "gk/raster/patterns.h"
#include "gk/raster/surface.h"
#include "pc/memory.h"

namespace gk::testing {

struct Dots {
  int width = 0, height = 0;
  std::vector<uint8_t> on;  // one byte a dot, row by row

  Dots() = default;
  Dots(int w, int h) : width(w), height(h), on(size_t(w) * size_t(h), 0) {}
  bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  bool at(int x, int y) const { return inside(x, y) && on[size_t(y) * size_t(width) + size_t(x)]; }
  void set(int x, int y, bool v) {
    if (inside(x, y)) on[size_t(y) * size_t(width) + size_t(x)] = v;
  }
  friend bool operator==(const Dots&, const Dots&) = default;
};

// The dots of a bitmap, read through its descriptor's row table.
inline Dots read_dots(const pc::Memory& m, pc::FarPtr desc) {
  const int bytes = m.read16(desc.plus(8)), width = m.read16(desc.plus(10));
  const int rows = m.read16(desc.plus(12));
  const pc::FarPtr table = m.read_far(desc.plus(22));
  Dots d(width, rows);
  for (int y = 0; y < rows; ++y) {
    const pc::FarPtr row = m.read_far(table.plus(uint16_t(4 * y)));
    const auto row_bytes = m.span(row.linear(), uint32_t(bytes));
    uint8_t* out = d.on.data() + size_t(y) * size_t(width);
    for (int x = 0; x < width && x < 8 * bytes; ++x) out[x] = (row_bytes[size_t(x >> 3)] >> (7 - (x & 7))) & 1;
  }
  return d;
}

inline bool reference_combine(int mode, bool src, bool dst) {
  if (mode & 4) src = !src;
  switch (mode & 3) {
    case 0: return src;
    case 1: return dst || src;
    case 2: return dst != src;
    default: return dst && !src;
  }
}

struct Area {
  int left = 0, top = 0, right = -1, bottom = -1;  // both corners included
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Every dot of `area` (and inside `clip` and the bitmap) for which
// `covered` holds takes the source `source(x, y)` under `mode`.
template <class Covered, class Source>
void reference_paint(Dots& d, const Area& area, const Area& clip, int mode, Covered&& covered,
                     Source&& source) {
  const int top = std::max({area.top, clip.top, 0});
  const int bottom = std::min({area.bottom, clip.bottom, d.height - 1});
  const int left = std::max({area.left, clip.left, 0});
  const int right = std::min({area.right, clip.right, d.width - 1});
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (covered(x, y)) {
        uint8_t& dot = d.on[size_t(y) * size_t(d.width) + size_t(x)];
        dot = reference_combine(mode, source(x, y), dot);
      }
}

inline bool pattern_dot(int pattern, int x, int y) {
  return (fill_pattern(pattern)[size_t(y & 7)] >> (7 - (x & 7))) & 1;
}

// A copy of `from`'s size placed at `to`'s corner; source dots outside the
// source read as 0; the source is read whole first.
inline void reference_copy(const Dots& src, Dots& dst, const Area& from, const Area& to,
                           const Area& clip, int mode) {
  const Dots before = src;
  const int w = from.right - from.left, h = from.bottom - from.top;
  const Area placed{to.left, to.top, to.left + w - 1, to.top + h - 1};
  reference_paint(dst, placed, clip, mode, [](int, int) { return true; },
                  [&](int x, int y) { return before.at(x - to.left + from.left, y - to.top + from.top); });
}

// Each destination dot takes the source dot under its centre.
inline void reference_stretch(const Dots& src, Dots& dst, const Area& from, const Area& to,
                              const Area& clip, int mode) {
  const Dots before = src;
  const int64_t sw = from.right - from.left, sh = from.bottom - from.top;
  const int64_t dw = to.right - to.left, dh = to.bottom - to.top;
  if (sw <= 0 || sh <= 0) return;
  const Area placed{to.left, to.top, int(to.left + dw - 1), int(to.top + dh - 1)};
  reference_paint(dst, placed, clip, mode, [](int, int) { return true; }, [&](int x, int y) {
    const int sx = from.left + int(((2 * (x - to.left) + 1) * sw) / (2 * dw));
    const int sy = from.top + int(((2 * (y - to.top) + 1) * sh) / (2 * dh));
    return before.at(sx, sy);
  });
}

// The dots of a 1 x 1 line from a to b (Bresenham, both ends included).
inline void reference_line(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& dot) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    dot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The polygon's fill: dots whose centres lie inside by the even-odd rule
// (edges half-open in y) and the dots of its outline.
inline Dots reference_polygon_cover(int width, int height, const std::vector<std::pair<int, int>>& p) {
  Dots cover(width, height);
  for (size_t i = 0; i < p.size(); ++i) {
    const auto [ax, ay] = p[i];
    const auto [bx, by] = p[(i + 1) % p.size()];
    reference_line(ax, ay, bx, by, [&](int x, int y) { cover.set(x, y, true); });
  }
  if (p.size() < 3) return cover;
  for (int y = 0; y < height; ++y) {
    std::vector<double> crossings;
    for (size_t i = 0; i < p.size(); ++i) {
      const auto [ax, ay] = p[i];
      const auto [bx, by] = p[(i + 1) % p.size()];
      if (ay == by || !((y >= ay && y < by) || (y >= by && y < ay))) continue;
      crossings.push_back(ax + double(y - ay) * (bx - ax) / double(by - ay));
    }
    std::sort(crossings.begin(), crossings.end());
    // Between the first and second crossing, the third and fourth, ...
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = 0; x < width; ++x)
        if (x >= crossings[i] && x <= crossings[i + 1]) cover.set(x, y, true);
  }
  return cover;
}

}  // namespace gk::testing
