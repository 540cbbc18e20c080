#include "gk/raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gk {

namespace {

// Row y of the oval inscribed in `box`: the dots whose centres lie inside
// the ellipse, and at least the middle dot (or two) so that thin ovals
// stay connected.
Run oval_row(const Box& box, int y) {
  const double half_w = (box.right - box.left + 1) / 2.0;
  const double half_h = (box.bottom - box.top + 1) / 2.0;
  const double centre_x = box.left + half_w - 0.5;  // a dot index, maybe a half
  const double dy = (y + 0.5) - (box.top + half_h);
  const double t = dy / half_h;
  const double reach = half_w * std::sqrt(std::max(0.0, 1.0 - t * t));
  Run r{int(std::ceil(centre_x - reach)), int(std::floor(centre_x + reach))};
  if (r.empty()) r = Run{int(std::floor(centre_x)), int(std::ceil(centre_x))};
  return r;
}

Run round_rect_row(const Shape& s, int y) {
  const Box& b = s.box;
  const int cw = std::clamp(s.corner_width, 0, b.right - b.left + 1);
  const int ch = std::clamp(s.corner_height, 0, b.bottom - b.top + 1);
  if (cw < 2 || ch < 2) return Run{b.left, b.right};
  int corner_row = -1;
  if (y - b.top < ch / 2) corner_row = y - b.top;
  if (b.bottom - y < ch / 2) corner_row = ch - 1 - (b.bottom - y);
  if (corner_row < 0) return Run{b.left, b.right};
  const Run c = oval_row(Box{0, 0, cw - 1, ch - 1}, corner_row);
  return Run{b.left + c.x0, b.right - (cw - 1 - c.x1)};
}

Run intersect(Run a, Run b) { return Run{std::max(a.x0, b.x0), std::min(a.x1, b.x1)}; }

}  // namespace

Box sorted_box(int x0, int y0, int x1, int y1) {
  return Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

Run Shape::row(int y) const {
  if (y < box.top || y > box.bottom) return Run{};
  switch (kind) {
    case ShapeKind::Rect: return Run{box.left, box.right};
    case ShapeKind::RoundRect: return round_rect_row(*this, y);
    case ShapeKind::Oval: return oval_row(box, y);
  }
  return Run{};
}

void add_shape_fill(DotSet& dots, const Shape& shape) {
  const int y0 = std::max(shape.box.top, dots.limit().top);
  const int y1 = std::min(shape.box.bottom, dots.limit().bottom);
  for (int y = y0; y <= y1; ++y) {
    const Run r = shape.row(y);
    dots.add_run(y, r.x0, r.x1);
  }
}

void add_shape_frame(DotSet& dots, const Shape& shape, int pen_width, int pen_height) {
  const int y0 = std::max(shape.box.top, dots.limit().top);
  const int y1 = std::min(shape.box.bottom, dots.limit().bottom);
  for (int y = y0; y <= y1; ++y) {
    const Run r = shape.row(y);
    if (r.empty()) continue;
    // The interior: dots whose pen-reach across and down stays in the shape.
    Run inner{r.x0 + pen_width, r.x1 - pen_width};
    for (int k = 1; k <= pen_height && !inner.empty(); ++k)
      inner = intersect(intersect(inner, shape.row(y - k)), shape.row(y + k));
    if (inner.empty()) {
      dots.add_run(y, r.x0, r.x1);
    } else {
      dots.add_run(y, r.x0, inner.x0 - 1);
      dots.add_run(y, inner.x1 + 1, r.x1);
    }
  }
}

namespace {

// A polygon edge that is not horizontal, top end first: the rows
// top..bottom - 1 it crosses (half-open, so a vertex between two edges
// counts once).
struct Edge {
  int top, bottom;
  Point a, b;
  double x_at(int y) const { return a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y); }
};

std::vector<Edge> edges_of(std::span<const Point> points) {
  std::vector<Edge> edges;
  edges.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    edges.push_back(Edge{std::min(a.y, b.y), std::max(a.y, b.y), a, b});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
  return edges;
}

}  // namespace

void add_polygon_fill(DotSet& dots, std::span<const Point> points) {
  // The outline belongs to the fill, so a polygon's fill covers the same
  // dots on its edges as a rectangle's does.
  add_closed_polyline(dots, Pen{}, points);
  if (points.size() < 3) return;
  const std::vector<Edge> edges = edges_of(points);
  if (edges.empty()) return;
  int bottom = edges.front().bottom;
  for (const Edge& e : edges) bottom = std::max(bottom, e.bottom);
  const int top = std::max(edges.front().top, dots.limit().top);
  bottom = std::min(bottom, dots.limit().bottom);
  // The edges that cross the row, kept as the rows go down: an edge joins
  // at its top row and leaves at its bottom one.
  std::vector<const Edge*> active;
  std::vector<double> crossings;
  size_t next = 0;
  for (int y = top; y <= bottom; ++y) {
    while (next < edges.size() && edges[next].top <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
    crossings.clear();
    for (const Edge* e : active)
      if (y >= e->top) crossings.push_back(e->x_at(y));
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      dots.add_run(y, int(std::ceil(crossings[i])), int(std::floor(crossings[i + 1])));
  }
}

}  // namespace gk
