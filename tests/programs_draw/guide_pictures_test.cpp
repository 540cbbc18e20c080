// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

// The demo script of docs/ without its own screenshot and ending: the
// guide's picture of every tool is what it draws.
std::string demo_script() {
  const char* source = std::getenv("VELLO_SOURCE_DIR");
  if (!source) return "";
  std::ifstream file(std::string(source) + "/docs/graphics-demo.txt");
  std::ostringstream script;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("screenshot", 0) == 0) break;
    script << line << '\n';
  }
  return script.str();
}

// The guide's pictures of the graphics mode: the demo, every menu, the
// attribute box and the help box, each with the keys that lead to it from
// the one before.
TEST(guide_pictures, MatchTheGraphicsModesScreens) {
  const std::string demo = demo_script();
  ASSERT_FALSE(demo.empty()) << "docs/graphics-demo.txt";
  const std::vector<host::testing::GuidePicture> pictures = {
      {"graphics-demo", demo},
      {"graphics-categories", "key F2"},
      {"graphics-tools", "key Enter"},
      {"graphics-shapes", "key Esc F2 F2 Enter"},
      {"graphics-variants", "key Enter"},
      {"graphics-copy-drag", "key Esc F2 F4 Enter"},
      {"graphics-screen-options", "key Esc F3"},
      {"graphics-attributes", "key Esc F6"},
      {"graphics-help", "key Enter F10"},
  };
  host::testing::GuideSession session;
  session.epilogue = "key Enter F1 Ctrl+End Esc";
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
