// SPDX-License-Identifier: MIT
#pragma once
// The source dot under the centre of each destination dot of a scaled copy,
// stepped along a row or column without a division per dot.
//
// For a source span of `s` dots drawn over `d` destination dots, destination
// dot u takes source dot floor(((2u + 1) * s) / (2d)). Moving to u + 1 adds
// 2s to the numerator: a fixed quotient and remainder, plus a carry.

#include <cstdint>

namespace gk {

// floor((n0 + k * step) / den) for k = 0, 1, 2...; all of them 0 or more,
// den positive.
class FloorSteps {
 public:
  FloorSteps(int64_t n0, int64_t step, int64_t den)
      : den_(den), step_q_(step / den), step_r_(step % den), q_(n0 / den), r_(n0 % den) {}

  int64_t value() const { return q_; }

  void next() {
    q_ += step_q_;
    r_ += step_r_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
  }

 private:
  int64_t den_, step_q_, step_r_;
  int64_t q_, r_;
};

// The source dot of each destination dot from u0 on (0 or more), counted
// from the spans' starts; s and d are positive.
class CentreSteps : public FloorSteps {
 public:
  CentreSteps(int64_t s, int64_t d, int64_t u0) : FloorSteps((2 * u0 + 1) * s, 2 * s, 2 * d) {}
};

// The first destination dot taking each source dot from i0 on (0 or more):
// the least u with (2u + 1) s >= 2 d i.
class FirstDots : public FloorSteps {
 public:
  FirstDots(int64_t s, int64_t d, int64_t i0) : FloorSteps(2 * d * i0 + s - 1, 2 * d, 2 * s) {}
};

}  // namespace gk
