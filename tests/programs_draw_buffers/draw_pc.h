#pragma once
// vellomatic on a booted PC in its graphics mode, for the buffer tools, the
// splines and the fat bits: start() passes the title and the mouse menu and
// enters the graphics mode, finish() goes back to the text mode and through
// the exit box. Checks run in then() while the program waits for input;
// dots() reads the screen as the user sees it, without the cursor.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "host/testing/booted_pc.h"
#include "programs/kernel/gk.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic::testing {

class DrawPc : public VellomaticPc {
 public:
  DrawPc& start() {
    VellomaticPc::start().key("F1");
    return *this;
  }
  DrawPc& finish() {
    key("F1");
    VellomaticPc::finish();
    return *this;
  }

  // The screen without the cursor.
  host::ScreenDots dots() {
    gk_hide_cursor();
    host::ScreenDots d = pc.screen();
    gk_show_cursor();
    return d;
  }
  // The input of VellomaticPc, chained on this class.
  DrawPc& key(std::string_view chords) {
    pc.key(chords);
    return *this;
  }
  DrawPc& type(std::string_view text) {
    pc.type(text);
    return *this;
  }
  DrawPc& repeat(std::string_view chord, int times) {
    VellomaticPc::repeat(chord, times);
    return *this;
  }
  DrawPc& then(std::function<void()> call) {
    pc.then(std::move(call));
    return *this;
  }
  DrawPc& mouse(int x, int y) {
    pc.mouse(x, y);
    return *this;
  }
  // Lines of the script language: mouse moves, buttons, keys.
  DrawPc& script(std::string_view lines) {
    pc.script(lines);
    return *this;
  }
};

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
