// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gk/raster/line_rows.h"
#include "tests/gk/figure_fixture.h"

namespace gk::testing {
namespace {

using Vertices = std::vector<std::pair<int, int>>;
using DotList = std::set<std::pair<int, int>>;

DotList stepped_line(Point a, Point b) {
  DotList dots;
  reference_line(a.x, a.y, b.x, b.y, [&](int x, int y) { dots.insert({x, y}); });
  return dots;
}

// The rows of a line hold exactly the dots of stepping it, each row named
// once and in the order the line reaches it: every direction and slope
// from a point, and lines across the whole coordinate range. A walk over
// a window of rows names just the window's rows, the same as a full walk.
TEST(LineRows, HoldTheDotsOfTheSteppedLine) {
  std::vector<std::pair<Point, Point>> lines;
  for (int dy = -21; dy <= 21; ++dy)
    for (int dx = -21; dx <= 21; ++dx) lines.push_back({Point{5, -3}, Point{5 + dx, -3 + dy}});
  lines.push_back({Point{-32768, -5}, Point{32767, 3}});
  lines.push_back({Point{3, -32768}, Point{-7, 32767}});
  lines.push_back({Point{32767, 32767}, Point{-32768, -32768}});
  lines.push_back({Point{-32768, 32767}, Point{32767, -32700}});
  lines.push_back({Point{0, 0}, Point{1000, 333}});
  lines.push_back({Point{1000, 333}, Point{0, 0}});
  for (const auto& [a, b] : lines) {
    SCOPED_TRACE(std::to_string(a.x) + "," + std::to_string(a.y) + " to " + std::to_string(b.x) +
                 "," + std::to_string(b.y));
    const DotList stepped = stepped_line(a, b);
    const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y), mid = lo + (hi - lo) / 3;
    const std::pair<int, int> windows[] = {
        {INT_MIN, INT_MAX}, {lo + 1, hi - 1}, {mid, mid}, {lo - 5, lo + 2}, {hi - 2, hi + 9},
        {mid - 3, mid + 17}, {hi + 1, hi + 5},
    };
    for (const auto& [top, bottom] : windows) {
      SCOPED_TRACE("rows " + std::to_string(top) + " to " + std::to_string(bottom));
      DotList dots, expected;
      for (const auto& d : stepped)
        if (d.second >= top && d.second <= bottom) expected.insert(d);
      std::vector<int> rows;
      auto collect = [&](int y, int x0, int x1) {
        ASSERT_LE(x0, x1);
        rows.push_back(y);
        for (int x = x0; x <= x1; ++x) dots.insert({x, y});
      };
      if (top == INT_MIN) {
        for_each_line_row(a, b, collect);
      } else {
        for_each_line_row(a, b, top, bottom, collect);
      }
      ASSERT_EQ(dots, expected);
      ASSERT_EQ(int(rows.size()), std::max(0, std::min(hi, bottom) - std::max(lo, top) + 1));
      for (size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i], rows[i - 1] + (a.y < b.y ? 1 : -1));
    }
  }
}

// Polygon fills in every write mode and under clips against the dot-by-dot
// model: dots whose centres lie inside by the even-odd rule, and the
// outline.
struct PolygonFill : FigureFixture {
  void expect_like_model(const std::string& name, const Vertices& vertices) {
    const Polygon p = polygon(vertices);
    const Area clips[] = {SCREEN_AREA, {3, 5, 601, 190}, {17, 0, 17, 199}, {0, 99, 639, 99}};
    FigureFixture::expect_like_model(
        name, clips, reference_polygon_cover(640, 200, vertices),
        [&](int mode) { call(Op::SET_FILL_MODE, {uint16_t(mode)}); },
        [&] { call(Op::FILL_POLY, {1, lo(p.range), hi(p.range), lo(p.points), hi(p.points), 23}); },
        [](int x, int y) { return pattern_dot(23, x, y); });
  }
};

Vertices star(int n, int cx, int cy, int rx, int ry) {
  Vertices p;
  for (int i = 0; i < n; ++i) {
    const double angle = 6.283185307179586 * i / n, reach = (i & 1) ? 0.45 : 1.0;
    p.emplace_back(cx + int(std::lround(rx * reach * std::cos(angle))),
                   cy + int(std::lround(ry * reach * std::sin(angle))));
  }
  return p;
}

TEST_F(PolygonFill, CrossingEdgesAndSharedVertices) {
  const std::pair<const char*, Vertices> cases[] = {
      {"bow tie", {{50, 20}, {250, 180}, {250, 20}, {50, 180}}},
      {"five points crossing", {{100, 100}, {300, 10}, {150, 190}, {200, 5}, {330, 150}}},
      {"figure eight through one vertex",
       {{100, 100}, {150, 50}, {200, 100}, {150, 150}, {100, 100}, {50, 50}, {0, 100}, {50, 150}}},
      {"an edge walked both ways", {{20, 20}, {300, 120}, {20, 20}, {40, 180}, {300, 120}}},
      {"star past the clip edges", star(200, 330, 90, 330, 120)},
  };
  for (const auto& [name, v] : cases) expect_like_model(name, v);
}

// Crossings exactly on dot centres (edges through whole points at every
// row or every other row), horizontal edges at the rows where others turn,
// and vertices on and just beside the clip's edges.
TEST_F(PolygonFill, CrossingsOnDotCentresHorizontalEdgesAndClipEdges) {
  const std::pair<const char*, Vertices> cases[] = {
      {"slopes one and two", {{0, 0}, {199, 199}, {0, 199}, {99, 100}, {0, 0}}},
      {"slope one half", {{10, 10}, {210, 110}, {10, 190}}},
      {"staircase", {{10, 10}, {60, 10}, {60, 30}, {110, 30}, {110, 50}, {10, 50}}},
      {"notches on one row",
       {{20, 100}, {80, 100}, {80, 60}, {140, 60}, {140, 100}, {200, 100}, {200, 140}, {20, 140}}},
      {"vertices on the clip", {{3, 5}, {601, 5}, {601, 190}, {3, 190}, {302, 97}}},
      {"vertices beside the clip", {{2, 4}, {602, 6}, {600, 191}, {4, 189}, {301, 98}}},
      {"covers the screen", {{-30, -30}, {700, -30}, {700, 250}, {-30, 250}}},
  };
  for (const auto& [name, v] : cases) expect_like_model(name, v);
}

// Edges that run beside the figure's area for some of their rows, left of
// it (each such row flips whole) or right of it (no flip), and cross it in
// between, with either slope; upright edges on the clips' own columns.
TEST_F(PolygonFill, EdgesBesideAndAcrossTheArea) {
  Vertices zigzag;
  for (int i = 0; i < 40; ++i)
    zigzag.emplace_back(i & 1 ? 900 - 37 * i : -300 + 29 * i, i & 1 ? 3000 : -3000);
  const std::pair<const char*, Vertices> cases[] = {
      {"zigzag beside and across", zigzag},
      {"slanted through both sides", {{-100, -300}, {40, 500}, {700, 500}, {560, -300}}},
      {"uprights on the clip columns",
       {{3, -50}, {3, 250}, {17, 250}, {17, -50}, {601, -50}, {601, 250}, {640, 250}, {640, -50}}},
      {"shallow and far beside", {{-32000, 0}, {-31000, 199}, {32000, 150}, {31000, -10}}},
  };
  for (const auto& [name, v] : cases) expect_like_model(name, v);
}

TEST_F(PolygonFill, DegenerateAndFarOffPolygons) {
  const std::pair<const char*, Vertices> cases[] = {
      {"one point", {{50, 50}}},
      {"two points", {{10, 10}, {300, 150}}},
      {"collinear", {{10, 10}, {100, 55}, {190, 100}}},
      {"one place three times", {{70, 70}, {70, 70}, {70, 70}}},
      {"flat spike", {{10, 100}, {300, 100}, {10, 100}}},
      {"upright spike", {{10, 10}, {10, 190}, {10, 10}}},
      {"reaching far off", {{-32000, -32000}, {32000, -31000}, {100, 32000}}},
      // Edges of 65535 rows whose crossings on the screen lie on or just
      // beside dot centres.
      {"edges as long as can be", {{300, -32768}, {302, 32767}, {32767, 32767}, {-32768, -32768}}},
      {"wholly off the screen", {{-500, 10}, {-100, 10}, {-300, 150}}},
  };
  for (const auto& [name, v] : cases) expect_like_model(name, v);
}

}  // namespace
}  // namespace gk::testing
