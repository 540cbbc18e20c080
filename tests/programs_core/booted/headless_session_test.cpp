// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/launcher/launch.h"
#include "host/testing/temp_folder.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// The launcher run headless from a script: past the title and the mouse
// menu, a typed line, a section down and back up, a dump of video memory,
// then the exit box. The dump must hold the line where it was typed: the
// same video memory as an in-process run shows right after the typing.
TEST(headless_session, TypedLineSurvivesASectionShiftInTheDump) {
  host::testing::TempFolder folder;
  const auto script = folder.path() / "s.txt";
  const auto dump = folder.path() / "video.bin";
  std::ofstream(script) << "key Space Enter\n"
                           "type \"A line of text\"\n"
                           "key PgDn PgUp\n"
                           "dump-video " << dump.string() << "\n"
                           "key Ctrl+End Esc\n";
  std::ostringstream out, err;
  const int status = host::launch({"--script", script.string(), "--drive",
                                   "C=" + folder.path().string(), "vellomatic"},
                                  "/nowhere/vellomatic", out, err);
  EXPECT_EQ(status, 0) << err.str();
  std::ifstream in(dump, std::ios::binary);
  const std::vector<uint8_t> dumped{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(dumped.size(), 16384u);

  std::vector<uint8_t> expected;
  VellomaticPc v;
  v.start().type("A line of text").then([&] {
    const auto video = v.pc.video();
    expected.assign(video.begin(), video.end());
  });
  v.finish().run_to_exit();
  EXPECT_EQ(dumped, expected);
  EXPECT_NE(std::count(expected.begin(), expected.end(), 0), 16384) << "something was typed";
}

}  // namespace
}  // namespace vellomatic
