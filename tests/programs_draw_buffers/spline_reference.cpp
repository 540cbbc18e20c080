// SPDX-License-Identifier: MIT
#include "tests/programs_draw_buffers/spline_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellomatic::testing {

// Solves a dense linear system for the second derivatives at the points, then samples the cubic
// between them. reference_trace puts the points in rightward order, takes the step from the first
// two and passes the heights to natural_second_derivatives, whose result shapes each sample. Equal
// steps are assumed, not checked.
std::vector<double> natural_second_derivatives(const std::vector<double>& y, double h) {
  const size_t n = y.size();
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  a[0][0] = 1;
  a[n - 1][n - 1] = 1;
  for (size_t i = 1; i + 1 < n; ++i) {
    a[i][i - 1] = 1;
    a[i][i] = 4;
    a[i][i + 1] = 1;
    // For heights 10, 40, 20 and h 15 this is 6/225 * -50 = -4/3, so M[1] comes out as -1/3.
    a[i][n] = 6 / (h * h) * (y[i + 1] - 2 * y[i] + y[i - 1]);
  }
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    // Rows above the pivot are cleared too, which leaves a diagonal matrix and needs no back
    // substitution.
    for (size_t r = 0; r < n; ++r) {
      if (r == c || a[r][c] == 0) continue;
      const double f = a[r][c] / a[c][c];
      for (size_t k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
    }
  }
  std::vector<double> m(n);
  for (size_t i = 0; i < n; ++i) m[i] = a[i][n] / a[i][i];
  return m;
}

std::vector<KernelPoint> reference_trace(const SplinePoints& points, int samples) {
  std::vector<KernelPoint> p(points.points.begin(), points.points.begin() + points.count);
  if (p[0].x > p[1].x) std::reverse(p.begin(), p.end());
  std::vector<double> X, Y;
  for (const KernelPoint& k : p) {
    X.push_back(k.x);
    Y.push_back(k.y);
  }
  const int n = int(p.size());
  const double h = X[1] - X[0];
  const std::vector<double> M = natural_second_derivatives(Y, h);

  std::vector<KernelPoint> dots;
  double x = X[0];
  const double dx = (X[size_t(n - 1)] - X[0]) / (samples - 1);
  size_t i = 1;
  for (int k = 0; k < samples; ++k, x += dx) {
    // The bound keeps i on the last point when x reaches or, by rounding, passes it.
    if (X[i] <= x && int(i) < n - 1) ++i;
    // The cubic in its textbook form: the chord between the interval's
    // points, less the bend the second derivatives give.
    const double f = (X[i] - x) / h, g = (x - X[i - 1]) / h;
    const double y = f * Y[i - 1] + g * Y[i] - h * h / 6 * ((f - f * f * f) * M[i - 1] + (g - g * g * g) * M[i]);
    // The sign goes before the fraction: -3.7 becomes 3.
    const KernelPoint dot{int16_t(std::fabs(x)), int16_t(std::fabs(y))};
    if (dots.empty() || dots.back() != dot) dots.push_back(dot);
  }
  return dots;
}

}  // namespace vellomatic::testing
