// SPDX-License-Identifier: MIT
// The user guide's picture of where the seed fill starts: at (100,100),
// wherever the last tool left the cursor, so a click or Ins right after
// choosing it fills the region around that dot, here all of the screen
// outside a rectangle drawn elsewhere.
#include <gtest/gtest.h>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

TEST(guide_pictures, TheSeedFillStartsAt100100) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"graphics-fill-start",
       "key Space Enter F1\n"
       "key 4\nmouse 300 40\ndown left\nmouse 500 140\nup left\n"
       "key !\nkey Ins\n"},
  };
  host::testing::GuideSession session;
  session.epilogue = "key F1 Ctrl+End Esc";
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
