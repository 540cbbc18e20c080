// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "programs/core/menu.h"
#include "programs/kernel/gk.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// Column comes before row, as in VellomaticPc::shows; both are ints, so a swapped pair would still
// compile.
struct CellText {
  int column, row;
  std::string text;
};

bool shows(VellomaticPc& v, const CellText& t) { return v.shows(t.column, t.row, t.text); }

TEST(help_box, ShowsItsTextsAtTheirCells) {
  // The Ctrl/Home text is listed at rows 12 and 13 on purpose: one entry must be absent, the other
  // present.
  const CellText texts[] = {
      {24, 1, "Text Handler / System operations"},
      {30, 22, "ENTER to proceed."},
      {12, 3, "F1-> Graphics toggle"},
      {42, 5, "ALT/F3-> Elective mapped font"},
      {12, 12, "Ctrl/Home-> Erase options"},
      {12, 13, "Ctrl/Home-> Erase options"},
      {42, 14, "ALT/D-> Shift page down 1"},
      {42, 20, "End  -> Shift right border"},
  };
  VellomaticPc v;
  v.start().key("F10").then([&] {
    for (const CellText& t : texts) {
      // For (12, 12) this gives false and for (12, 13) true, so the text drawn one row too high
      // fails both checks.
      const bool expected = !(t.row == 12 && t.column == 12);  // that text is on row 13
      EXPECT_EQ(shows(v, t), expected) << t.text << " at (" << t.column << ", " << t.row << ")";
    }
  });
  // The first text stands for the whole box here and in the next step.
  v.key("Esc Space").then([&] { EXPECT_TRUE(shows(v, texts[0])) << "only ENTER closes the box"; });
  v.key("Enter").then([&] { EXPECT_FALSE(shows(v, texts[0])) << "the box is gone"; });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
