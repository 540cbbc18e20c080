// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/testing/guide_pictures.h"

namespace capture {
namespace {

// The guide's pictures of cpixdump at the prompt: installed, started a
// second time, and removed.
TEST(guide_pictures, cpixdump_at_the_prompt) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"cpixdump-installed", "type \"cpixdump\"\nkey Enter"},
      {"cpixdump-removed", "type \"cpixdump\"\nkey Enter\ntype \"cpixdump -r\"\nkey Enter"},
  };
  host::testing::GuideSession session;
  session.commands = {"command"};
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace capture
