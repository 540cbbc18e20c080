// SPDX-License-Identifier: MIT
#pragma once
// The spline computed the long way, for checking the tool's arithmetic: the
// natural spline's equations solved as a dense linear system, and the
// sampling walk written out from its description.

#include <vector>

#include "programs/draw/spline_math.h"

namespace vellomatic::testing {

// M[0..n-1] with M[0] = M[n-1] = 0 and M[i-1] + 4 M[i] + M[i+1] =
// 6/h^2 (y[i+1] - 2 y[i] + y[i-1]), by Gaussian elimination.
std::vector<double> natural_second_derivatives(const std::vector<double>& y, double h);

// The dots of the curve through `points` (equal steps, at least 3 points)
// with `samples` samples: x walks from the first point's x in equal steps to
// the last's, the interval moves on by at most one point a sample, each
// value is |x|, |y| truncated, and a dot equal to the one before is dropped.
std::vector<KernelPoint> reference_trace(const SplinePoints& points, int samples);

}  // namespace vellomatic::testing
