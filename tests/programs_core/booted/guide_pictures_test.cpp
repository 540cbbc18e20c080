// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

// The guide's pictures of the title, the mouse menu, the text mode and its
// boxes, each with the keys that lead to it from the one before.
TEST(guide_pictures, MatchTheProgramsScreens) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"title", ""},
      {"mouse-menu", "key Space"},
      {"text-mode", "key Enter\ntype \"Typed in the default font.\"\nkey Enter"},
      {"help-box", "key F10"},
      {"bit-mapped-options", "key Enter F2"},
      {"stroked-options", "key Esc F3"},
      {"exit-box", "key Esc Ctrl+End"},
  };
  EXPECT_EQ(host::testing::check_guide_pictures(pictures), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
