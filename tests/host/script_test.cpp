#include <gtest/gtest.h>

#include <fstream>

#include "host/script/script.h"
#include "host/testing/temp_folder.h"

namespace host {
namespace {

ScriptStep at(int line, StepAction action) { return ScriptStep{line, std::move(action)}; }

TEST(script, EveryCommandParsesIntoItsSteps) {
  struct Case {
    const char* text;
    Script steps;
  } cases[] = {
      {"key F4", {at(1, PressStep{{0x3E}})}},
      {"key Shift+F2 a $",
       {at(1, PressStep{{0x3C, true}}), at(1, PressStep{{0x1E}}), at(1, PressStep{{0x05, true}})}},
      {"type \"Hi\"", {at(1, PressStep{{0x23, true}}), at(1, PressStep{{0x17}})}},
      {R"(type "\"\\")", {at(1, PressStep{{0x28, true}}), at(1, PressStep{{0x2B}})}},
      {"type \"a #b\"",
       {at(1, PressStep{{0x1E}}), at(1, PressStep{{XT_SPACE}}), at(1, PressStep{{0x04, true}}),
        at(1, PressStep{{0x30}})}},
      {"type \"\"", {}},
      {"hold Shift", {at(1, KeyDownStep{XT_LEFT_SHIFT})}},
      {"release Ctrl", {at(1, KeyUpStep{XT_CTRL})}},
      {"mouse 639 199", {at(1, MouseMoveStep{639, 199})}},
      {"down left", {at(1, MouseButtonStep{MouseButton::Left, true})}},
      {"up right", {at(1, MouseButtonStep{MouseButton::Right, false})}},
      {"click left",
       {at(1, MouseButtonStep{MouseButton::Left, true}),
        at(1, MouseButtonStep{MouseButton::Left, false})}},
      {"wait 18", {at(1, WaitStep{18})}},
      {"screenshot out.png", {at(1, ScreenshotStep{"out.png"})}},
      {"screenshot \"my shot.png\"", {at(1, ScreenshotStep{"my shot.png"})}},
      {"dump-video screen.scn", {at(1, DumpVideoStep{"screen.scn"})}},
      {"# a comment\n\n  key Enter   # and another\r\n\twait 0",
       {at(3, PressStep{{XT_ENTER}}), at(4, WaitStep{0})}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_script(c.text), c.steps) << c.text;
}

TEST(script, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* reason_part;
  } cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"key Enter\nkey Enterr", 2, "unknown key name 'Enterr'"},
      {"key", 1, "usage: key"},
      {"type hello", 1, "quotes"},
      {"type \"abc", 1, "missing closing quote"},
      {"type \"a\\nb\"", 1, "unknown escape"},
      {"type \"a\"b", 1, "after a closing quote"},
      {"type \"\t\"", 1, "no key types the character 09h"},
      {"type \"a\" \"b\"", 1, "usage: type"},
      {"hold Shift+A", 1, "unknown key name"},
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
    try {
      parse_script(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(e.reason().find(c.reason_part), std::string::npos) << c.text << " -> " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    }
  }
}

TEST(script, FilesAreReadWholeAndBounded) {
  testing::TempFolder folder;
  const auto good = folder.path() / "good.txt";
  std::ofstream(good) << "key Enter\ntype \"dir\"\n";
  EXPECT_EQ(load_script(good).size(), 4u);

  const auto big = folder.path() / "big.txt";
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
