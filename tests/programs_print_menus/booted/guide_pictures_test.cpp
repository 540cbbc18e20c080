// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

// The guide's pictures of the printing menus and the preview, each with the
// keys that lead to it from the one before.
TEST(guide_pictures, PrintingMatchesTheProgramsScreens) {
  const std::string typed =
      "key Space Enter F3 H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H Enter\n"
      "key Enter\n"
      "type \"One page\"\n"
      "key Alt+F1 Enter Enter\n"
      "type \"Typed, drawn and printed on a dot-matrix printer.\"\n";
  const std::vector<host::testing::GuidePicture> pictures = {
      {"print-menu", typed + "key F6"},
      {"full-page-printouts", "key Enter"},
      {"printout-controls", "key Esc F6 F3 Enter"},
      {"free-form-placement", "key Enter"},
      {"printer-selection", "key Esc Shift+F10"},
      {"print-preview", "key Enter Shift+F9"},
      {"print-preview-shifter", "key F1 Down Down Down Down Right Right Right"},
  };
  host::testing::GuideSession session;
  session.epilogue = "key Enter Enter";
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
