// Captures while vellomatic runs: the launcher's order (cpixdump, then
// vellomatic), Ctrl-B in the text mode, in a box and in the graphics mode,
// each file equal to the screen at the moment of its capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "programs/capture/handlers.h"
#include "tests/programs_capture/capture_pc.h"

namespace capture::testing {
namespace {

TEST(cpixdump_with_vellomatic, captures_in_the_text_mode_a_box_and_the_graphics_mode) {
  CapturePc c;
  ASSERT_EQ(c.run("cpixdump").code, 0);
  std::vector<std::vector<uint8_t>> shown;
  auto capture = [&] {
    c.pc.key("Ctrl+B").wait(3);
    c.pc.then([&] { shown.push_back(c.video_copy()); });
  };
  c.pc.key("Space Enter").type("Hello");
  capture();
  c.pc.type(" again").key("F2");  // the bit-mapped font options box
  capture();
  c.pc.key("Esc F1");  // the graphics mode
  capture();
  c.pc.key("F1").type("!");
  c.pc.then([&] { shown.push_back(c.video_copy()); });
  c.run("vellomatic");

  ASSERT_EQ(shown.size(), 4u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c.read_file(screen_file_name(n)), shown[size_t(n - 1)]);
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  // Typing went on after the captures: the last screen shows more.
  EXPECT_NE(shown[3], shown[0]);
  EXPECT_FALSE(std::filesystem::exists(c.file("scrn04.scn")));
}

}  // namespace
}  // namespace capture::testing
