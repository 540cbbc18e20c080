// SPDX-License-Identifier: MIT
#include "programs/draw/spline_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vellomatic {

namespace {

// The points as numbers, in ascending order of x when they were placed
// leftwards.
struct SplineData {
  std::array<double, SPLINE_MAX_POINTS> X{}, Y{}, M{};
  int n = 0;
  double h = 0;
};

SplineData spline_data(const SplinePoints& points) {
  SplineData d;
  d.n = std::clamp(points.count, 0, SPLINE_MAX_POINTS);
  const bool reversed = d.n >= 2 && points.points[0].x > points.points[1].x;
  for (int i = 0; i < d.n; ++i) {
    const KernelPoint& p = points.points[size_t(reversed ? d.n - 1 - i : i)];
    d.X[size_t(i)] = p.x;
    d.Y[size_t(i)] = p.y;
  }
  if (d.n >= 2) d.h = d.X[1] - d.X[0];
  return d;
}

// Every step equal to the first. A first step of zero (all points on one
// column, as when they pile up at the screen's edge) is refused too: the
// spline would divide by it.
bool equal_steps(const SplineData& d) {
  if (d.n <= 2 || d.h <= 0) return false;
  for (int j = 1; j <= d.n - 2; ++j)
    if (d.X[size_t(j + 1)] - d.X[size_t(j)] != d.h) return false;
  return true;
}

// |v| truncated towards zero, kept within the range of a screen word so
// that a wild value can never overflow the conversion.
int16_t dot_coordinate(double v) {
  const double a = std::min(std::fabs(v), double(std::numeric_limits<int16_t>::max()));
  return int16_t(a);
}

}  // namespace

void spline_second_derivatives(const double y[], double m[], double h, int n, double q) {
  const double k = 6 / (h * h);
  for (int i = 1; i <= n - 2; ++i) m[i] = (y[i + 1] - 2 * y[i] + y[i - 1]) * k;

  std::array<double, SPLINE_MAX_POINTS> d{};
  const int last = n - 2;
  if (last == 1) {
    // One row only: it is the first and the last row at once, so both end
    // factors stand on its diagonal and nothing is eliminated.
    d[1] = 4 - (q + q);
    m[1] = m[1] / d[1];
  } else {
    d[1] = 4 - q;
    for (int i = 2; i <= n - 3; ++i) {
      d[size_t(i)] = 4 - 1 / d[size_t(i - 1)];
      m[i] = m[i] - m[i - 1] / d[size_t(i - 1)];
    }
    d[size_t(last)] = 4 - (q + 1 / d[size_t(last - 1)]);
    m[last] = (m[last] - m[last - 1] / d[size_t(last - 1)]) / d[size_t(last)];
    for (int i = n - 3; i >= 1; --i) m[i] = (m[i] - m[i + 1]) / d[size_t(i)];
  }
  m[n - 1] = q * m[n - 2];
  m[0] = q * m[1];
}

double spline_value(double x, const double X[], const double Y[], const double M[], double h,
                    int i) {
  const double f = (X[i] - x) / h;
  const double g = (x - X[i - 1]) / h;
  return f * Y[i - 1] + g * Y[i] - h * (h * ((f - f * f * f) * M[i - 1] + (g - g * g * g) * M[i])) / 6;
}

int spline_sample_count(int16_t pen_width) {
  switch (pen_width) {
    case 1: return 300;
    case 3: return 100;
    case 5: return 70;
    default: return 50;
  }
}

bool trace_spline(const SplinePoints& points, int samples, SplineTrace& trace) {
  trace.count = 0;
  SplineData d = spline_data(points);
  if (!equal_steps(d)) return false;
  samples = std::clamp(samples, 2, SPLINE_MAX_SAMPLES);
  spline_second_derivatives(d.Y.data(), d.M.data(), d.h, d.n, 0.0);

  const double dx = (d.X[size_t(d.n - 1)] - d.X[0]) / (samples - 1);
  double x = d.X[0];
  int i = 1;
  for (int k = 0; k < samples; ++k) {
    if (d.X[size_t(i)] <= x && i < d.n - 1) ++i;
    const double y = spline_value(x, d.X.data(), d.Y.data(), d.M.data(), d.h, i);
    const KernelPoint dot{dot_coordinate(x), dot_coordinate(y)};
    if (trace.count == 0 || trace.dots[size_t(trace.count - 1)] != dot)
      trace.dots[size_t(trace.count++)] = dot;
    x = x + dx;
  }
  return true;
}

}  // namespace vellomatic
