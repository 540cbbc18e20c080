// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

enum class Figure { Rect, RoundRect, BigCornerRoundRect, Oval, Polygon, Line, DashedArrowLine };

struct FigureCase {
  Figure figure;
  const char* name;
} const FIGURES[] = {
    {Figure::Rect, "rect"},           {Figure::RoundRect, "round rect"},
    {Figure::BigCornerRoundRect, "round rect, corners larger than it"},
    {Figure::Oval, "oval"},           {Figure::Polygon, "polygon"},
    {Figure::Line, "line"},           {Figure::DashedArrowLine, "dashed line with arrows"},
};

struct Pen {
  int w, h;
} const PENS[] = {{1, 1}, {3, 5}, {11, 11}};

struct Corners {
  int x0, y0, x1, y1;
};

// One pair of corners in the four orders a drag can give them, and corners
// that coincide.
std::vector<Corners> corner_orders(int l, int t, int r, int b) {
  return {{l, t, r, b}, {r, t, l, b}, {l, b, r, t}, {r, b, l, t}};
}

struct FrameTest : KernelFixture {
  FrameTest() { open_screen(); }

  void draw(Figure f, Corners c, int mode, Pen pen) {
    call(Op::PEN_NORMAL);
    call(Op::SET_PEN_SIZE, {uint16_t(pen.w), uint16_t(pen.h)});
    call(Op::SET_PEN_MODE, {uint16_t(mode)});
    const pc::FarPtr r = rect(c.x0, c.y0, c.x1, c.y1);
    switch (f) {
      case Figure::Rect: call(Op::FRAME_RECT, {lo(r), hi(r)}); break;
      case Figure::RoundRect: call(Op::FRAME_ROUND_RECT, {lo(r), hi(r), 20, 14}); break;
      case Figure::BigCornerRoundRect: call(Op::FRAME_ROUND_RECT, {lo(r), hi(r), 400, 300}); break;
      case Figure::Oval: call(Op::FRAME_OVAL, {lo(r), hi(r)}); break;
      case Figure::Polygon: {
        // A concave outline through both corners; it crosses itself when
        // the corners coincide.
        const pc::FarPtr points = alloc(16), range = alloc(4);
        const int xs[] = {c.x0, c.x1, (c.x0 + c.x1) / 2, c.x1};
        const int ys[] = {c.y0, c.y0, (c.y0 + c.y1) / 2, c.y1};
        for (int i = 0; i < 4; ++i) {
          mem.write16(points.plus(4 * i), uint16_t(xs[i]));
          mem.write16(points.plus(4 * i + 2), uint16_t(ys[i]));
        }
        mem.write16(range.plus(2), 3);
        call(Op::FRAME_POLY, {1, lo(range), hi(range), lo(points), hi(points)});
        break;
      }
      case Figure::DashedArrowLine:
        call(Op::SET_LINE_DASH, {4});
        call(Op::SET_LINE_END, {2});
        [[fallthrough]];
      case Figure::Line:
        call(Op::MOVE_TO, {uint16_t(c.x0), uint16_t(c.y0)});
        call(Op::LINE_TO, {uint16_t(c.x1), uint16_t(c.y1)});
        break;
    }
  }
};

// Rubber bands rely on this: drawing a frame again in N Invert takes it
// away and leaves the screen exactly as it was.
TEST_F(FrameTest, TwiceInInvertLeavesScreenAsItWas) {
  auto corners = corner_orders(120, 40, 260, 130);
  corners.push_back({300, 100, 300, 100});
  corners.push_back({560, 150, 700, 260});  // partly off the screen
  for (const FigureCase& f : FIGURES)
    for (const Pen& pen : PENS)
      for (const Corners& c : corners) {
        scribble_video(7);
        const auto before = video();
        draw(f.figure, c, N_INVERT, pen);
        EXPECT_TRUE(video() != before) << f.name << " pen " << pen.w << "x" << pen.h << " corners "
                                       << c.x0 << "," << c.y0 << ": the first drawing shows";
        draw(f.figure, c, N_INVERT, pen);
        EXPECT_TRUE(video() == before) << f.name << " pen " << pen.w << "x" << pen.h << " corners "
                                   << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
      }
}

// A dot touched twice in one call would vanish in N Invert: one drawing in
// N Invert on a clear screen must equal the same figure in N Overlay.
TEST_F(FrameTest, NoDotIsTouchedTwiceInOneCall) {
  for (const FigureCase& f : FIGURES)
    for (const Pen& pen : PENS) {
      const Corners c{110, 30, 250, 150};
      call(Op::ERASE_RECT, {lo(rect(0, 0, 639, 199)), hi(rect(0, 0, 639, 199))});
      draw(f.figure, c, N_OVERLAY, pen);
      const auto overlay = video();
      call(Op::ERASE_RECT, {lo(rect(0, 0, 639, 199)), hi(rect(0, 0, 639, 199))});
      draw(f.figure, c, N_INVERT, pen);
      EXPECT_TRUE(video() == overlay) << f.name << " pen " << pen.w << "x" << pen.h;
    }
}

TEST_F(FrameTest, CornersInAnyOrderGiveTheSameFigure) {
  const Figure boxes[] = {Figure::Rect, Figure::RoundRect, Figure::Oval};
  for (Figure f : boxes)
    for (const Pen& pen : PENS) {
      std::vector<std::vector<uint8_t>> results;
      for (const Corners& c : corner_orders(50, 60, 171, 140)) {
        call(Op::ERASE_RECT, {lo(rect(0, 0, 639, 199)), hi(rect(0, 0, 639, 199))});
        draw(f, c, N_REPLACE, pen);
        results.push_back(video());
      }
      for (size_t i = 1; i < results.size(); ++i) EXPECT_TRUE(results[i] == results[0]) << int(f);
    }
}

// Band tools start with a frame whose corners coincide and remove that dot
// with gk_plot: every shape must mark exactly that dot.
TEST_F(FrameTest, CoincidingCornersMarkOneDot) {
  for (const FigureCase& f : FIGURES) {
    call(Op::ERASE_RECT, {lo(rect(0, 0, 639, 199)), hi(rect(0, 0, 639, 199))});
    draw(f.figure, Corners{77, 33, 77, 33}, N_INVERT, Pen{1, 1});
    if (f.figure == Figure::DashedArrowLine) continue;  // arrowheads need a direction
    EXPECT_EQ(set_dots(), 1) << f.name;
    EXPECT_TRUE(dot(77, 33)) << f.name;
  }
}

// A frame lies inside its corners and is as thick as the pen.
TEST_F(FrameTest, RectFrameIsPenThickInsideTheCorners) {
  draw(Figure::Rect, Corners{20, 10, 60, 50}, N_REPLACE, Pen{3, 5});
  struct Probe {
    int x, y;
    bool set;
  } probes[] = {{20, 30, 1}, {22, 30, 1}, {23, 30, 0}, {60, 30, 1}, {58, 30, 1}, {57, 30, 0},
                {40, 10, 1}, {40, 14, 1}, {40, 15, 0}, {40, 50, 1}, {40, 46, 1}, {40, 45, 0},
                {19, 30, 0}, {61, 30, 0}, {40, 9, 0},  {40, 51, 0}};
  for (const Probe& p : probes) EXPECT_EQ(dot(p.x, p.y), p.set) << p.x << "," << p.y;
}

}  // namespace
}  // namespace gk::testing
