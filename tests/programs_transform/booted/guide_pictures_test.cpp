// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

// The guide's pictures of the shifts menu, the Shifter, the rectangle
// editor and an icon rotation, each with the keys that lead to it from the
// one before.
TEST(guide_pictures, TransformsMatchTheProgramsScreens) {
  const std::string typed =
      "key Space Enter F3 H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H Enter\n"
      "key Enter\n"
      "type \"Shifts\"\n"
      "key Alt+F1 Enter Enter\n"
      "key Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right\n"
      "key Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right\n"
      "key Alt+F7\n"
      "type \"Rotate me\"\nkey Enter\ntype \"by 90, 180\"\nkey Enter\n"
      "type \"or 270 degrees\"\n";
  const std::string right32 =
      "key Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right\n"
      "key Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right\n";
  const std::vector<host::testing::GuidePicture> pictures = {
      {"shifts-menu", typed + "key F5"},
      {"shifter", "key Enter Shift+Down Right Right Right Right"},
      {"free-form-setup", "key Home Enter F5 F1 Enter F10"},
      {"rotation-source", "key Enter"},
      {"rotation-result", "key Enter\n" + right32 + "key Enter"},
      {"page-horizontal-flip", "key F5 F4 End"},
  };
  EXPECT_EQ(host::testing::check_guide_pictures(pictures), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
