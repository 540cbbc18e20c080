// SPDX-License-Identifier: MIT
#pragma once
// Checks on the screen for the buffer tools, the splines and the fat bits,
// which run on the graphics mode's DrawPc: dots painted by a rule, and two
// screens compared dot by dot.

#include <gtest/gtest.h>

#include <functional>

#include "host/screen/screen_dots.h"
#include "programs/kernel/gk.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic::testing {

// The first `rows` rows of two screens are the same; otherwise the first
// dot where they differ.
inline ::testing::AssertionResult same_dots(const host::ScreenDots& got,
                                            const host::ScreenDots& want, int rows = 200) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < host::ScreenDots::WIDTH; ++x)
      if (got.at(x, y) != want.at(x, y))
        return ::testing::AssertionFailure() << "first difference at " << x << "," << y << ": "
                                             << got.at(x, y) << " shown, " << want.at(x, y)
                                             << " wanted";
  return ::testing::AssertionSuccess();
}

// Dots set by a rule over a rectangle (both corners included), drawn with
// the 1 x 1 pen in N Replace; the rule is asked for every dot, with the
// dot's place counted from the rectangle's top-left corner.
inline void paint_rule(int left, int top, int right, int bottom,
                       const std::function<bool(int, int)>& rule) {
  gk_hide_cursor();
  gk_pen_normal();
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (rule(x - left, y - top)) gk_plot(int16_t(x), int16_t(y));
  gk_show_cursor();
}

}  // namespace vellomatic::testing
