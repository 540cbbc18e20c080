// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gk/raster/patterns.h"
#include "tests/gk/figure_fixture.h"

namespace gk::testing {
namespace {

using Vertices = std::vector<std::pair<int, int>>;

// The dots a pen leaves along a line: at each step of the line whose dash
// bit is set, a stamp of the pen with its top-left dot on the step.
void stamp_line(Dots& cover, std::pair<int, int> a, std::pair<int, int> b, int w, int h, int dash) {
  const uint16_t bits = dash_pattern(dash);
  int step = 0;
  reference_line(a.first, a.second, b.first, b.second, [&](int x, int y) {
    if ((bits >> (15 - (step++ & 15))) & 1)
      for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) cover.set(x + dx, y + dy, true);
  });
}

struct PenCase {
  int w, h, dash;
};
constexpr PenCase PENS[] = {{1, 1, 0}, {3, 2, 0}, {9, 5, 0}, {1, 1, 1}, {4, 3, 3}};
constexpr Area CLIPS[] = {SCREEN_AREA, {3, 5, 601, 190}};

// Lines and closed outlines drawn with a pen in every write mode against
// the stamp model; every dot of the figure changes once, however many
// stamps cover it.
struct PenLines : FigureFixture {
  template <class Draw>
  void expect_like_model(const std::string& name, const Dots& cover, const PenCase& pen, Draw&& draw) {
    FigureFixture::expect_like_model(
        name + " pen " + std::to_string(pen.w) + "x" + std::to_string(pen.h) + " dash " +
            std::to_string(pen.dash),
        CLIPS, cover,
        [&](int mode) {
          call(Op::PEN_NORMAL);
          call(Op::SET_PEN_SIZE, {uint16_t(pen.w), uint16_t(pen.h)});
          call(Op::SET_LINE_DASH, {uint16_t(pen.dash)});
          call(Op::SET_PEN_MODE, {uint16_t(mode)});
        },
        draw, [](int, int) { return true; });
  }
};

TEST_F(PenLines, LinesInEveryDirectionAndSlope) {
  const std::pair<std::pair<int, int>, std::pair<int, int>> lines[] = {
      {{10, 10}, {630, 20}},  {{630, 190}, {10, 150}}, {{300, 5}, {310, 195}},
      {{320, 100}, {320, 100}}, {{50, 190}, {250, 10}}, {{-40, 220}, {700, -30}},
      {{600, 30}, {20, 31}},  {{100, 100}, {160, 130}},
  };
  for (const PenCase& pen : PENS)
    for (const auto& line : lines) {
      const auto& a = line.first;  // plain names, which every compiler lets a lambda take
      const auto& b = line.second;
      Dots cover(640, 200);
      stamp_line(cover, a, b, pen.w, pen.h, pen.dash);
      expect_like_model(std::to_string(a.first) + "," + std::to_string(a.second) + " to " +
                            std::to_string(b.first) + "," + std::to_string(b.second),
                        cover, pen, [&] {
                          call(Op::MOVE_TO, {uint16_t(a.first), uint16_t(a.second)});
                          call(Op::LINE_TO, {uint16_t(b.first), uint16_t(b.second)});
                        });
    }
}

// A plot is one stamp; the one-dot pen's takes a way of its own, so the
// points include the clip's and the screen's edges and dots beyond them.
TEST_F(PenLines, PlotsAtEdgesAndBeyond) {
  const std::pair<int, int> points[] = {{320, 100}, {0, 0},   {639, 199}, {3, 5},    {601, 190},
                                        {2, 5},     {602, 4}, {-1, 50},   {640, 50}, {100, 200},
                                        {-3, -2},   {638, 198}};
  for (const PenCase& pen : PENS)
    for (const auto& [x, y] : points) {
      Dots cover(640, 200);
      stamp_line(cover, {x, y}, {x, y}, pen.w, pen.h, 0);
      expect_like_model("plot at " + std::to_string(x) + "," + std::to_string(y), cover, pen,
                        [&, x = x, y = y] { call(Op::PLOT, {uint16_t(x), uint16_t(y)}); });
    }
}

TEST_F(PenLines, ClosedOutlinesWhoseEdgesMeetAndCross) {
  const std::pair<const char*, Vertices> outlines[] = {
      {"bow tie", {{50, 20}, {250, 180}, {250, 20}, {50, 180}}},
      {"spikes", {{320, 10}, {330, 100}, {600, 95}, {330, 110}, {320, 190}, {310, 110}, {40, 100}}},
      {"one point", {{77, 77}}},
  };
  for (const PenCase& pen : PENS)
    for (const auto& [name, v] : outlines) {
      Dots cover(640, 200);
      for (size_t i = 0; i < v.size(); ++i) stamp_line(cover, v[i], v[(i + 1) % v.size()], pen.w, pen.h, pen.dash);
      const Polygon p = polygon(v);
      expect_like_model(name, cover, pen, [&] {
        call(Op::FRAME_POLY, {1, lo(p.range), hi(p.range), lo(p.points), hi(p.points)});
      });
    }
}

}  // namespace
}  // namespace gk::testing
