// SPDX-License-Identifier: MIT
// The user guide's picture of a printed page: a page typed in the program,
// printed in NLaserQ through the launcher with --printer FILE.png, must come
// out exactly as docs/images/printed-page.png (see golden_picture.h).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/testing/golden_picture.h"
#include "host/testing/temp_folder.h"

namespace vellomatic {
namespace {

TEST(guide_printout, PrintedPageMatchesTheGuide) {
  host::testing::TempFolder folder;
  const auto script = folder.path() / "s.txt";
  std::ofstream(script) << "key Space Enter F3 H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H Enter\n"
                           "key Enter\n"
                           "type \"One page\"\n"
                           "key Alt+F1 Enter Enter\n"
                           "type \"Typed, drawn and printed on a dot-matrix printer.\"\n"
                           "key F6 Enter F1 F1 Enter\n"
                           "key Ctrl+End Esc\n";
  std::ostringstream out, err;
  const int status = host::launch({"--script", script.string(), "--drive", "C=" + folder.path().string(),
                                   "--fonts", host::source_fonts_folder().string(), "--printer",
                                   (folder.path() / "page.png").string()},
                                  "/nowhere/vellomatic", out, err);
  ASSERT_EQ(status, 0) << err.str();
  const auto printed = folder.path() / "page-1.png";
  ASSERT_TRUE(std::filesystem::exists(printed));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "page-2.png")) << "one sheet";

  EXPECT_EQ(host::testing::check_golden_picture(printed, "printed-page"), "");
}

}  // namespace
}  // namespace vellomatic
