// SPDX-License-Identifier: MIT
#include "gk/text/stroked_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "gk/raster/dot_set.h"
#include "gk/raster/lines.h"

namespace gk::text {
namespace {

double radians(int tenths) { return double(tenths) * std::numbers::pi / 1800.0; }

// Font units to surface dots: scale to the character size, lean the upright
// axis by the slant, then turn by the path about the pen. The slant tilts
// the glyph's vertical axis by the angle (x += y sin, y *= cos), which keeps
// every angle of 0..360 degrees finite.
class StrokeTransform {
 public:
  StrokeTransform(const FontMetrics& m, const TextState& state, int x, int y, double left)
      : sx_(double(std::min(state.char_width, STROKE_SIZE_MAX)) / m.cell_width),
        sy_(double(std::min(state.char_height, STROKE_SIZE_MAX)) / m.cell_height),
        slant_sin_(std::sin(radians(state.slant))),
        slant_cos_(std::cos(radians(state.slant))),
        cos_(std::cos(radians(state.path))),
        sin_(std::sin(radians(state.path))),
        x_(x),
        y_(y),
        left_(left) {}

  Point operator()(StrokePoint p) const {
    const double up = -p.y * sy_;
    const double along = (p.x + left_) * sx_ + up * slant_sin_;
    const double across = up * slant_cos_;
    return Point{x_ + int(std::lround(along * cos_ - across * sin_)),
                 y_ - int(std::lround(along * sin_ + across * cos_))};
  }
  Advance step(double dots) const {
    const double x = dots * cos_, y = -dots * sin_;
    return Advance{int(std::lround(x)), int(std::lround(y)), int(std::lround(x * FINE_PER_DOT)),
                   int(std::lround(y * FINE_PER_DOT))};
  }
  double width_scale() const { return sx_; }

 private:
  double sx_, sy_, slant_sin_, slant_cos_, cos_, sin_;
  int x_, y_;
  double left_;
};

// The smallest rectangle holding every transformed point of the glyph.
ClipRect bounds_of(const StrokedGlyph& glyph, const StrokeTransform& t) {
  ClipRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  auto grow = [&](StrokePoint p) {
    const Point d = t(p);
    box = ClipRect{std::min(box.left, d.x), std::min(box.top, d.y), std::max(box.right, d.x),
                   std::max(box.bottom, d.y)};
  };
  glyph.for_each_stroke([&](StrokePoint a, StrokePoint b) { grow(a), grow(b); }, grow);
  return box;
}

}  // namespace

Advance draw_stroked_char(Surface& surface, const ClipRect& clip, const TextState& state,
                          const StrokedFont& font, int x, int y, uint8_t c) {
  if (state.char_width <= 0 || state.char_height <= 0) return {};
  const FontMetrics& m = font.metrics();
  const StrokedGlyph glyph = font.glyph(c);
  const bool proportional = state.face & FACE_PROPORTIONAL;
  // A fixed-space glyph sits in the middle of its cell.
  const double left = proportional ? 0.0 : (m.cell_width - glyph.advance) / 2.0;
  const StrokeTransform t(m, state, x, y, left);

  const ClipRect limit = bounds_of(glyph, t).intersect(clip).intersect(surface.bounds());
  if (!limit.empty()) {
    DotSet dots(limit);
    const Pen pen;
    glyph.for_each_stroke([&](StrokePoint a, StrokePoint b) { add_line(dots, pen, t(a), t(b)); },
                          [&](StrokePoint a) { dots.add_dot(t(a).x, t(a).y); });
    dots.for_each_run([&](int row, int x0, int x1) {
      for (int col = x0; col <= x1; ++col) apply_dot(surface, clip, col, row, true, state.mode);
    });
  }
  const double advance = proportional ? glyph.advance * t.width_scale()
                                      : double(std::min(state.char_width, STROKE_SIZE_MAX));
  return t.step(advance);
}

}  // namespace gk::text
