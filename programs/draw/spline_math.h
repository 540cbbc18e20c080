// SPDX-License-Identifier: MIT
#pragma once
// The numerical core of the spline tool: a natural cubic spline y = f(x)
// through control points at equal horizontal steps, in double precision,
// and the chain of dots that draws it.
//
// The curve is sampled at a fixed number of points that depends on the pen
// width (wide pens need fewer samples); each sample is taken as its
// absolute value and truncated to a dot, so a curve swinging above row 0
// is drawn mirrored at row 0.

#include <array>
#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

inline constexpr int SPLINE_MAX_POINTS = 200;
inline constexpr int SPLINE_MAX_SAMPLES = 300;

// Second derivatives M[0..n-1] of the spline through y[0..n-1] at spacing
// h, with the end factor q (0 for the natural spline): M[0] = q M[1] and
// M[n-1] = q M[n-2]. n is at least 3.
void spline_second_derivatives(const double y[], double m[], double h, int n, double q);

// The spline at x on the interval X[i-1]..X[i].
double spline_value(double x, const double X[], const double Y[], const double M[], double h,
                    int i);

// The number of samples drawn for a pen width: 1 -> 300, 3 -> 100,
// 5 -> 70, any other -> 50.
int spline_sample_count(int16_t pen_width);

// Control points as the user placed them.
struct SplinePoints {
  std::array<KernelPoint, SPLINE_MAX_POINTS> points{};
  int count = 0;
};

// The dots that draw a curve: the first is plotted, every later one is
// joined to the one before by a line. Consecutive dots differ.
struct SplineTrace {
  std::array<KernelPoint, SPLINE_MAX_SAMPLES> dots{};
  int count = 0;
};

// Traces the curve through `points` with `samples` samples (at most
// SPLINE_MAX_SAMPLES). Points placed leftwards are taken in reverse order.
// Answers false, tracing nothing, when there are fewer than 3 points or
// when the horizontal steps are not all equal to the first one.
bool trace_spline(const SplinePoints& points, int samples, SplineTrace& trace);

}  // namespace vellomatic
