// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "pc/dos/dos_names.h"

namespace pc::dos {
namespace {

// These tests call the name functions directly, with no machine booted. `dos_name` turns one path
// component into its upper-case 8.3 form or refuses it, and `may_fold_to` is a cheap filter ahead
// of it that may say yes wrongly but never no. `parse_path` only splits a path, and `fcb_matches`
// compares a pattern with a name after `fcb_name` has brought both into the same form.
TEST(DosNames, ComponentsFitEightThreeOrAreRefused) {
  struct Case {
    const char* text;
    bool wildcards;
    const char* expected;  // null: refused
  } cases[] = {
      {"readme.txt", false, "README.TXT"},
      {"A1210.FNT", false, "A1210.FNT"},
      {"NOEXT", false, "NOEXT"},
      {"TRAIL.", false, "TRAIL"},
      {"$~{}!#.&'@", false, "$~{}!#.&'@"},
      {"NINECHARS.TXT", false, nullptr},
      {"NAME.LONG", false, nullptr},
      {".HIDDEN", false, nullptr},
      {"A.B.C", false, nullptr},
      {"TAB\tX", false, nullptr},
      {"BELL\a", false, nullptr},
      {"SP ACE", false, nullptr},
      {"A<B", false, nullptr},
      {"caf\xE9", false, nullptr},
      {"*.PAG", false, nullptr},
      {"*.PAG", true, "*.PAG"},
      {"SCRN??.SCN", true, "SCRN??.SCN"},
  };
  for (const Case& c : cases) {
    const auto name = dos_name(c.text, c.wildcards);
    if (c.expected)
      EXPECT_EQ(name.value_or("<refused>"), c.expected) << c.text;
    else
      EXPECT_FALSE(name) << c.text;
  }
}

// The quick look before a lookup works out a name's form never rules out
// a host name that has the form looked for.
TEST(DosNames, AQuickLookNeverRulesOutAMatchingName) {
  const char* hosts[] = {"readme.txt", "README.TXT", "ReadMe.Txt", "TRAIL.", "trail", "A",  "a.",
                         "$~{}!#.&'@", "x.y",        "README.TX",  "README.TXT.", ".A", "",   "NOEXT"};
  const char* names[] = {"README.TXT", "TRAIL", "A", "$~{}!#.&'@", "X.Y", "NOEXT", "B"};
  for (const char* host : hosts)
    for (const char* name : names) {
      // `dos_name` is the judge: where it yields the name, the quick look must agree. Other pairs
      // are not checked here, as a needless yes is allowed.
      const bool folds = dos_name(host) == std::optional<std::string>(name);
      if (folds) {
        EXPECT_TRUE(may_fold_to(host, name)) << host << " " << name;
      }
    }
  // Without these two, a look that always says yes would pass.
  EXPECT_FALSE(may_fold_to("notes.txt", "README.TXT"));
  EXPECT_FALSE(may_fold_to("READ.TXT", "README.TXT"));
}

TEST(DosNames, PathsSplitIntoDriveAndComponents) {
  const auto p = parse_path("b:\\fonts/ROMAN.VEC");
  ASSERT_TRUE(p);
  // Drives count from 0 for A, so b is 1; -1 below means that none was given.
  EXPECT_EQ(p->drive, 1);
  EXPECT_TRUE(p->absolute);
  // Both kinds of slash separate, and the case is kept: "fonts" is not folded here.
  EXPECT_EQ(p->parts, (std::vector<std::string>{"fonts", "ROMAN.VEC"}));
  const auto relative = parse_path("..\\X");
  ASSERT_TRUE(relative);
  EXPECT_EQ(relative->drive, -1);
  EXPECT_FALSE(relative->absolute);
  for (const char* bad : {"", "1:\\X", "A:B:C", "C:\\a:b"}) EXPECT_FALSE(parse_path(bad)) << bad;
}

TEST(DosNames, PatternsMatchLikeDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README.TXT", true},   {"*.*", "NOEXT", true},
      {"*.PAG", "PAGE.PAG", true},   {"*.PAG", "PAGE.PAX", false},
      {"SCRN??.SCN", "SCRN01.SCN", true}, {"SCRN??.SCN", "SCRN1.SCN", true},
      {"SCRN??.SCN", "SCRN100.SCN", false}, {"*", "NOEXT", true},
      {"*", "HAS.EXT", false},       {"A*.T*", "ABC.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fcb_matches(fcb_name(c.pattern), fcb_name(c.name)), c.matches)
        << c.pattern << " / " << c.name;
}

}  // namespace
}  // namespace pc::dos
