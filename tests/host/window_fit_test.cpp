// SPDX-License-Identifier: MIT
// The window's size on displays large and small.
#include <gtest/gtest.h>

#include "host/window/picture/window_fit.h"

namespace host {
namespace {

TEST(window, TooLargeAScaleIsReducedToWhatTheDisplayHolds) {
  struct Case {
    int scale, usable_w, usable_h;
    int width, height, fitted_scale;
  };
  const Case cases[] = {
      {1, 1920, 1080, 640, 480, 1},
      {2, 1920, 1080, 1280, 960, 2},
      {3, 1920, 1080, 1280, 960, 2},   // 1440 high does not fit
      {8, 1366, 768 - 40, 640, 480, 1},
      {2, 1280, 1008, 1280, 960, 2},   // just room for the title bar
      {2, 1280, 1000, 640, 480, 1},   // not quite
      {1, 800, 500, 602, 451, 0},      // smaller than 640 x 480 with its title bar
  };
  for (const Case& c : cases) {
    const WindowFit fit = fit_window(c.scale, c.usable_w, c.usable_h);
    EXPECT_EQ(fit.width, c.width) << c.scale << " on " << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(fit.height, c.height) << c.scale << " on " << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(fit.scale, c.fitted_scale);
    EXPECT_EQ(fit.note.empty(), c.fitted_scale == c.scale);
  }
  EXPECT_EQ(fit_window(3, 1920, 1080).note,
            "--scale 3 (1920 x 1440) does not fit the display's 1920 x 1080; using --scale 2");
}

}  // namespace
}  // namespace host
