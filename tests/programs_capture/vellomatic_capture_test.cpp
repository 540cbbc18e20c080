// SPDX-License-Identifier: MIT
// Captures while vellomatic runs: the launcher's order (cpixdump, then
// vellomatic), Ctrl-B in the text mode, in a box, in the graphics mode and
// in the file box, each file equal to the screen at the moment of its
// capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "programs/capture/handlers.h"
#include "tests/programs_capture/capture_pc.h"

namespace capture::testing {
namespace {

TEST(cpixdump_with_vellomatic, captures_in_the_text_mode_a_box_the_graphics_mode_and_the_file_box) {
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
  c.pc.key("F1 Shift+F3");  // back in the text mode, the file box of a screen load
  capture();
  c.pc.key("Esc").type("!");
  c.pc.then([&] { shown.push_back(c.video_copy()); });
  c.run("vellomatic");

  ASSERT_EQ(shown.size(), 5u);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c.read_file(screen_file_name(n)), shown[size_t(n - 1)]);
    if (n > 1) {
      EXPECT_NE(shown[size_t(n - 1)], shown[size_t(n - 2)]);
    }
  }
  // Typing went on after the captures: the last screen shows more.
  EXPECT_NE(shown[4], shown[0]);
  EXPECT_FALSE(std::filesystem::exists(c.file("scrn05.scn")));
}

// The first `lines` lines of a CGA picture, 80 bytes each, top down.
std::vector<uint8_t> window_lines(const std::vector<uint8_t>& video, int lines) {
  std::vector<uint8_t> out;
  for (int y = 0; y < lines; ++y) {
    const auto line = video.begin() + (y % 2) * 8192 + (y / 2) * 80;
    out.insert(out.end(), line, line + 80);
  }
  return out;
}

// End to end: the launcher's order, a capture of typed text, and the file
// loaded back as a screen shows the same picture over the text typed since
// (the live text cursor, moved to the lower left, is left out).
TEST(cpixdump_with_vellomatic, a_capture_loads_back_as_the_same_screen) {
  CapturePc c;
  ASSERT_EQ(c.run("cpixdump").code, 0);
  std::vector<uint8_t> captured;
  c.pc.key("Space Enter").type("Captured and loaded back").key("Ctrl+B").wait(3);
  c.pc.then([&] { captured = c.video_copy(); });
  c.pc.key("Enter").type("Typed after the capture").key("Shift+End");
  c.pc.then([&] { EXPECT_NE(window_lines(c.video_copy(), 160), window_lines(captured, 160)); });
  c.pc.key("Shift+F3").type("scrn01.scn").key("Enter");
  c.pc.then([&] {
    EXPECT_EQ(c.read_file("scrn01.scn"), captured);
    EXPECT_EQ(window_lines(c.video_copy(), 160), window_lines(captured, 160));
  });
  c.run("vellomatic");
  EXPECT_FALSE(captured.empty());
}

}  // namespace
}  // namespace capture::testing
