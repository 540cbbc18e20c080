// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::PrintPc;

// Ctrl/PrtSc prints the screen from every key loop of the shifts, the
// editors, the printing menus and the preview, and the loop goes on.
TEST(screen_print_key, PrintsFromEveryLoopAndTheLoopGoesOn) {
  const struct {
    const char* keys;
    int column, row;
    const char* still_shown;
    const char* leave;
  } cases[] = {
      {"F5", 26, 2, "Page - Screen - Icon Shifts", "Esc"},
      {"F5 Enter", 0, 4, "Keyboard: ", "Enter"},
      {"F5 F1", 32, 4, "Rotation Controls", "Esc"},
      {"F5 F8 F10", 31, 2, "Free Form Setup", "Esc"},
      {"F6", 29, 2, "Printout Size Options", "Esc"},
      {"F6 Enter", 30, 3, "Full Page Printouts", "Esc"},
      {"F6 F3 Enter", 32, 4, "Printout Controls", "Esc"},
      {"Shift+F10", 32, 4, "Printer Selection", "Enter"},
      {"Shift+F9", 0, 21, "exit Preview.", "Enter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    PrintPc v;
    v.start().key(c.keys).key("Ctrl+PrtSc").then([&] {
      EXPECT_FALSE(v.printed().empty());
      EXPECT_TRUE(v.shows(c.column, c.row, c.still_shown));
    });
    v.key(c.leave).finish().run_to_exit();
  }
}

// The cursor is drawn in video memory; a printout of the screen leaves it
// out, in the text mode, in the graphics mode and in its menus alike, and
// the cursor stays where it was.
TEST(screen_print_key, ThePrintoutCarriesNoCursor) {
  const struct {
    const char* name;
    const char* keys;
    int mouse_x, mouse_y;
  } cases[] = {
      {"the text mode's cursor", "", 0, 0},
      {"the graphics mode's cross", "F1", 300, 100},
      {"the arrow over a graphics menu", "F1 F2", 150, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPc v;
    v.start().key(c.keys);
    if (c.mouse_x) v.pc.mouse(c.mouse_x, c.mouse_y);
    v.key("Ctrl+PrtSc").then([&] {
      const Bytes by_key = v.printed();
      const auto video = [&] {
        const auto span = v.memory().span(buffers.screen_memory.linear(), 0x4000);
        return Bytes(span.begin(), span.end());
      };
      const Bytes shown = video();
      gk_hide_cursor();
      ASSERT_NE(video(), shown) << "the cursor was on the screen";
      print_screen(false);
      gk_show_cursor();
      EXPECT_EQ(video(), shown);
      const Bytes& all = v.printed();
      ASSERT_EQ(all.size(), 2 * by_key.size());
      EXPECT_EQ(Bytes(all.begin() + by_key.size(), all.end()), by_key)
          << "the same bytes as with the cursor hidden";
    });
    v.key(c.keys[0] ? "Esc F1" : "").finish().run_to_exit();
  }
}

}  // namespace
}  // namespace vellomatic
