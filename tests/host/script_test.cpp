// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "host/script/script.h"
#include "host/testing/temp_folder.h"

namespace host {
namespace {

ScriptStep at(int line, StepAction action) { return ScriptStep{line, std::move(action)}; }
// A chord is a scan code and, where the key needs it, true for Shift: '$' is {0x05, true}, the
// shifted 4 key.
PressesStep presses(std::vector<KeyChord> chords) { return PressesStep{std::move(chords)}; }

TEST(script, EveryCommandParsesIntoItsSteps) {
  struct Case {
    const char* text;
    Script steps;
  } cases[] = {
      {"key F4", {at(1, presses({{0x3E}}))}},
      {"key Shift+F2 a $", {at(1, presses({{0x3C, true}, {0x1E}, {0x05, true}}))}},
      {"type \"Hi\"", {at(1, presses({{0x23, true}, {0x17}}))}},
      {R"(type "\"\\")", {at(1, presses({{0x28, true}, {0x2B}}))}},
      {"\xEF\xBB\xBFtype \"a #b\"",
       {at(1, presses({{0x1E}, {XT_SPACE}, {0x04, true}, {0x30}}))}},
      {"type \"\"", {}},
      {"hold Shift", {at(1, KeyDownStep{XT_LEFT_SHIFT})}},
      {"release Ctrl", {at(1, KeyUpStep{XT_CTRL})}},
      {"mouse 639 199", {at(1, MouseMoveStep{639, 199})}},
      {"down left", {at(1, MouseButtonStep{MouseButton::Left, true})}},
      {"up right", {at(1, MouseButtonStep{MouseButton::Right, false})}},
      {"click left", {at(1, MouseClickStep{MouseButton::Left})}},
      {"wait 18", {at(1, WaitStep{18})}},
      {"screenshot out.png", {at(1, ScreenshotStep{"out.png"})}},
      {"screenshot \"my shot.png\"", {at(1, ScreenshotStep{"my shot.png"})}},
      {"dump-video screen.scn", {at(1, DumpVideoStep{"screen.scn"})}},
      {"# a comment\n\n  key Enter   # and another\r\n\twait 0",
       {at(3, presses({{XT_ENTER}})), at(4, WaitStep{0})}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_script(c.text), c.steps) << c.text;
}

TEST(script, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    // Only a part of the reason, so the wording around it can change without breaking the case.
    const char* reason_part;
  } cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"key Enter\nkey Enterr", 2, "unknown key name 'Enterr'"},
      {"key", 1, "usage: key"},
      {"type hello", 1, "quotes"},
      {"type \"abc", 1, "missing closing quote"},
      {"type \"a\\nb\"", 1, "unknown escape"},
      {"type \"a\"b", 1, "after a closing quote"},
      {"type \"\t\"", 1, "no key types the character U+0009"},
      {"type \"caf\xC3\xA9\"", 1, "no key types the character \xC3\xA9 (U+00E9)"},
      {"type \"\xE9\"", 1, "no key types the character byte E9h"},
      {"key Return", 1, "unknown key name 'Return' (did you mean \"Enter\"?)"},
      {"key Ctrl+escape", 1, "(did you mean \"Esc\"?)"},
      {"key PageUp PageDown", 1, "(did you mean \"PgUp\"?)"},
      {"key Delete", 1, "\"Del\""},
      {"key Insert", 1, "\"Ins\""},
      {"hold Shift+a", 1, "hold takes one key without modifiers"},
      {"jump\x1b[2J", 1, "unknown command 'jump\\x1B[2J'"},
      {"key \x01", 1, "unknown key name '\\x01'"},
      {"type \"a\" \"b\"", 1, "usage: type"},
      {"hold Shift+A", 1, "without modifiers"},
      {"hold Shft", 1, "unknown key name"},
      {"release", 1, "usage: release"},
      {"\n\nmouse 640 0", 3, "from 0 to 639"},
      {"mouse 0 200", 1, "from 0 to 199"},
      {"mouse -1 0", 1, "not a number"},
      {"mouse 1", 1, "usage: mouse X Y"},
      {"mouse 1x 2", 1, "not a number"},
      {"down middle", 1, "left or right"},
      {"click", 1, "usage: click"},
      {"wait 1000001", 1, "from 0 to 1000000"},
      {"wait many", 1, "not a number"},
      {"screenshot", 1, "usage: screenshot"},
      {"screenshot \"\"", 1, "usage: screenshot"},
      {"dump-video a b", 1, "usage: dump-video"},
      {"\"key\" Enter", 1, "starts with a command"},
      {"key \"Enter\"", 1, "unexpected quotes"},
  };
  for (const Case& c : cases) {
    // An exception of another type is not caught here: it leaves the loop and fails the test.
    try {
      parse_script(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(e.reason().find(c.reason_part), std::string::npos) << c.text << " -> " << e.what();
      // rfind from position 0 can match only at the very start, so the message has to begin with
      // "line N: ".
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    }
  }
}

// Long tokens are cut in messages.
TEST(script, LongTokensAreCutInMessages) {
  try {
    parse_script("key " + std::string(5000, 'Q'));
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_LT(e.reason().size(), 100u) << e.reason();
    // The cut shows as three dots inside the closing quote.
    EXPECT_NE(e.reason().find("QQQ...'"), std::string::npos) << e.reason();
  }
}

TEST(script, FilesAreReadWholeAndBounded) {
  testing::TempFolder folder;
  const auto good = folder.path() / "good.txt";
  // The temporary stream is closed at the end of the statement, so the text is written out before
  // it is loaded.
  std::ofstream(good) << "\xEF\xBB\xBFkey Enter\ntype \"dir\"\n";
  EXPECT_EQ(load_script(good), (Script{at(1, presses({{XT_ENTER}})),
                                       at(2, presses({{0x20}, {0x17}, {0x13}}))}));

  const auto big = folder.path() / "big.txt";
  // One byte past the limit. The '#' makes it all one comment, so the size alone can be what is
  // refused.
  std::ofstream(big) << std::string(MAX_SCRIPT_BYTES + 1, '#');
  for (const auto& file : {folder.path() / "missing.txt", big, folder.path()}) {
    try {
      load_script(file);
      ADD_FAILURE() << "read " << file;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 0) << e.what();
    }
  }
}

}  // namespace
}  // namespace host
