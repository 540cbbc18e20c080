// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "programs/draw/spline_math.h"
#include "tests/programs_draw_buffers/spline_reference.h"

namespace vellomatic {
namespace {

using testing::natural_second_derivatives;
using testing::reference_trace;

SplinePoints points_of(std::initializer_list<KernelPoint> list) {
  SplinePoints p;
  for (KernelPoint k : list) p.points[size_t(p.count++)] = k;
  return p;
}

std::vector<KernelPoint> dots_of(const SplineTrace& t) {
  return {t.dots.begin(), t.dots.begin() + t.count};
}

// The tridiagonal elimination agrees with a plain dense solution of the
// natural spline's equations M[i-1] + 4 M[i] + M[i+1] = 6/h^2 (second
// difference), M at both ends 0, for short and long point sets.
TEST(spline_math, SecondDerivativesSolveTheNaturalSplineEquations) {
  const std::vector<std::vector<double>> sets = {
      {10, 40, 20},
      {100, 60, 120, 30},
      {50, 52, 48, 90, 10, 75, 75, 3},
      std::vector<double>(40, 0.0),
  };
  for (std::vector<double> y : sets) {
    if (y.size() == 40)
      for (size_t i = 0; i < y.size(); ++i) y[i] = 90 + 80 * std::sin(double(i) * 0.7);
    const int n = int(y.size());
    for (double h : {15.0, 45.0, 3.0}) {
      std::vector<double> m(y.size(), 12345.0);
      spline_second_derivatives(y.data(), m.data(), h, n, 0.0);
      const std::vector<double> want = natural_second_derivatives(y, h);
      for (int i = 0; i < n; ++i)
        EXPECT_NEAR(m[size_t(i)], want[size_t(i)], 1e-9) << "n " << n << " h " << h << " i " << i;
    }
  }
}

// The value formula passes through the control points at the ends of each
// interval and is the cubic between them.
TEST(spline_math, ValueMeetsThePointsAtTheIntervalEnds) {
  const double X[] = {0, 15, 30}, Y[] = {100, 40, 100};
  const double M[] = {0, 6 * (100 - 80 + 100) / 225.0 / 4, 0};
  EXPECT_DOUBLE_EQ(spline_value(0, X, Y, M, 15, 1), 100);
  EXPECT_DOUBLE_EQ(spline_value(15, X, Y, M, 15, 1), 40);
  EXPECT_DOUBLE_EQ(spline_value(15, X, Y, M, 15, 2), 40);
  EXPECT_DOUBLE_EQ(spline_value(30, X, Y, M, 15, 2), 100);
}

TEST(spline_math, SampleCountsByPenWidth) {
  const struct {
    int16_t width;
    int samples;
  } cases[] = {{1, 300}, {3, 100}, {5, 70}, {7, 50}, {9, 50}, {11, 50}};
  for (const auto& c : cases) EXPECT_EQ(spline_sample_count(c.width), c.samples) << c.width;
}

// The dots of a curve are exactly those the formulas give, sample by
// sample, with repeated dots dropped.
TEST(spline_math, TraceFollowsTheFormulas) {
  const SplinePoints cases[] = {
      points_of({{100, 100}, {115, 60}, {130, 100}}),
      points_of({{20, 150}, {65, 30}, {110, 170}, {155, 90}, {200, 20}}),
      points_of({{300, 10}, {390, 180}, {480, 180}, {570, 10}}),
  };
  for (const SplinePoints& p : cases)
    for (int samples : {300, 100, 70, 50}) {
      SplineTrace t;
      ASSERT_TRUE(trace_spline(p, samples, t));
      EXPECT_EQ(dots_of(t), reference_trace(p, samples)) << p.count << " points, " << samples;
      EXPECT_EQ(t.dots[0], p.points[0]) << "the curve starts at the first point";
    }
}

// Three points at the fine step: the curve runs from the first to the third
// and passes through the middle one.
TEST(spline_math, ThreePointsPassThroughTheMiddleOne) {
  SplineTrace t;
  ASSERT_TRUE(trace_spline(points_of({{100, 100}, {115, 80}, {130, 100}}), 300, t));
  const std::vector<KernelPoint> dots = dots_of(t);
  EXPECT_EQ(dots.front(), (KernelPoint{100, 100}));
  EXPECT_NE(std::find(dots.begin(), dots.end(), KernelPoint{115, 80}), dots.end());
  EXPECT_EQ(dots.back(), (KernelPoint{130, 100}));
}

// Values above row 0 come out as their absolute value: the curve is drawn
// mirrored at row 0.
TEST(spline_math, CurveAboveRowZeroIsMirrored) {
  const SplinePoints p = points_of({{100, 2}, {190, 2}, {280, 180}});
  const std::vector<KernelPoint> want = reference_trace(p, 300);
  SplineTrace t;
  ASSERT_TRUE(trace_spline(p, 300, t));
  EXPECT_EQ(dots_of(t), want);
  const SplinePoints straight = points_of({{100, 2}, {190, 2}, {280, 2}});
  int mirrored = 0;
  for (const KernelPoint& d : want) mirrored += d.y > 2 && d.x < 190;
  EXPECT_GT(mirrored, 10) << "the swing below 0 between the first two points shows as dots below row 0";
  ASSERT_TRUE(trace_spline(straight, 300, t));
  for (const KernelPoint& d : dots_of(t)) EXPECT_EQ(d.y, 2);
}

TEST(spline_math, LeftwardPointsAreReversed) {
  SplineTrace left, right;
  ASSERT_TRUE(trace_spline(points_of({{400, 50}, {355, 120}, {310, 80}, {265, 140}}), 100, left));
  ASSERT_TRUE(trace_spline(points_of({{265, 140}, {310, 80}, {355, 120}, {400, 50}}), 100, right));
  EXPECT_EQ(dots_of(left), dots_of(right));
}

TEST(spline_math, RefusedData) {
  const struct {
    const char* what;
    SplinePoints points;
  } cases[] = {
      {"no point", points_of({})},
      {"two points", points_of({{10, 10}, {25, 30}})},
      {"a step one dot longer", points_of({{10, 10}, {25, 30}, {41, 30}})},
      {"a later step shorter", points_of({{10, 10}, {25, 30}, {40, 30}, {54, 10}})},
      {"all on one column", points_of({{638, 10}, {638, 30}, {638, 50}})},
  };
  for (const auto& c : cases) {
    SplineTrace t;
    t.count = 7;
    EXPECT_FALSE(trace_spline(c.points, 300, t)) << c.what;
    EXPECT_EQ(t.count, 0) << c.what;
  }
}

}  // namespace
}  // namespace vellomatic
