// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

std::string drag(int x0, int y0, int x1, int y1) {
  return "mouse " + std::to_string(x0) + " " + std::to_string(y0) + "\ndown left\nmouse " +
         std::to_string(x1) + " " + std::to_string(y1) + "\nup left\n";
}

// 37 points clicked at the fine step of 15 dots on a wave, and Del.
std::string wave_spline() {
  std::string script;
  for (int k = 0; k <= 36; ++k) {
    const int y = 100 + int(std::lround(50 * std::sin(k / 3.0)));
    script += "mouse " + std::to_string(40 + 15 * k) + " " + std::to_string(y) + "\nclick left\n";
  }
  return script + "key Del";
}

// The guide's pictures of the stamp, the putty, a spline and the fat bits,
// each with the keys and mouse moves that lead to it from the one before.
TEST(guide_pictures, BufferToolsMatchTheProgramsScreens) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"stamp-outline", "key Space Enter F1 6\n" + drag(60, 30, 220, 130) + "key 4\n" +
                            drag(250, 40, 330, 150) + "key 8\n" + drag(40, 60, 140, 110) +
                            "click right\nmouse 400 60"},
      {"putty-stretched", "click left\ntype \"C\"\n" + drag(60, 30, 221, 131) + "type \"P\"\n" +
                              drag(340, 120, 630, 180)},
      {"spline", "key F3 F1 Enter F2 F2 Enter F5 Enter F1 Enter\n" + wave_spline()},
      {"fat-bits", "type \"F\"\nmouse 180 70\nkey Ins F2 F2 F4 F10"},
  };
  host::testing::GuideSession session;
  session.epilogue = "key Enter F1 Ctrl+End Esc";
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
