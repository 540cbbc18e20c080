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

TEST(window, WithoutAScaleTheWindowIsFourThirdsOfNineTenthsOfTheHeight) {
  struct Case {
    int usable_w, usable_h;
    int width, height;
  };
  const Case cases[] = {
      {1920, 1080, 1296, 972},
      {1920, 1040, 1248, 936},  // a panel of 40 pixels
      {1366, 768, 920, 690},
      {1366, 728, 872, 654},
      {800, 600, 720, 540},
      {1080, 1920, 1080, 810},  // a display on its side: the width decides
      {640, 400, 468, 351},     // the title bar's room decides
  };
  for (const Case& c : cases) {
    const WindowFit fit = fit_window(0, c.usable_w, c.usable_h);
    EXPECT_EQ(fit.width, c.width) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(fit.height, c.height) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(fit.width * 3, fit.height * 4);
    EXPECT_TRUE(fit.note.empty());
  }
}

TEST(window, SizeStepsGoByAQuarterOf640x480WithinTheDisplay) {
  struct Case {
    int width, height, direction, usable_w, usable_h;
    int to_width, to_height;
  };
  const Case cases[] = {
      {1296, 972, -1, 1920, 1080, 1280, 960},  // from the default down to a step
      {1280, 960, -1, 1920, 1080, 1120, 840},
      {1280, 960, +1, 1920, 1080, 1280, 960},  // 1440 x 1080 leaves no room for the title bar
      {1296, 972, +1, 1920, 1080, 1296, 972},  // nothing larger fits
      {800, 600, +1, 1920, 1080, 960, 720},
      {640, 480, -1, 1920, 1080, 640, 480},    // the smallest step
      {700, 300, +1, 1920, 1080, 640, 480},    // a window made flat: its picture is 400 x 300
      {900, 700, -1, 1920, 1080, 800, 600},    // between steps: the one below
      {720, 540, +1, 800, 600, 720, 540},      // 800 x 600 needs 648 rows
  };
  for (const Case& c : cases) {
    const WindowFit fit = step_window(c.width, c.height, c.direction, c.usable_w, c.usable_h);
    EXPECT_EQ(fit.width, c.to_width) << c.width << "x" << c.height << " " << c.direction;
    EXPECT_EQ(fit.height, c.to_height) << c.width << "x" << c.height << " " << c.direction;
  }
}

}  // namespace
}  // namespace host
