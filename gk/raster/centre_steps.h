#pragma once
// The source dot under the centre of each destination dot of a scaled copy,
// stepped along a row or column without a division per dot.
//
// For a source span of `s` dots drawn over `d` destination dots, destination
// dot u takes source dot floor(((2u + 1) * s) / (2d)). Moving to u + 1 adds
// 2s to the numerator: a fixed quotient and remainder, plus a carry.

#include <cstdint>

namespace gk {

class CentreSteps {
 public:
  // Starts at destination dot u0 (0 or more); s and d are positive.
  CentreSteps(int64_t s, int64_t d, int64_t u0)
      : den_(2 * d), step_q_((2 * s) / den_), step_r_((2 * s) % den_) {
    const int64_t n = (2 * u0 + 1) * s;
    q_ = n / den_;
    r_ = n % den_;
  }

  // The source dot of the current destination dot, counted from the span's start.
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
  int64_t q_ = 0, r_ = 0;
};

}  // namespace gk
