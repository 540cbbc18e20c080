// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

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

}  // namespace
}  // namespace vellomatic
