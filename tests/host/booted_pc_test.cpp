// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "host/testing/booted_pc.h"

namespace host::testing {
namespace {

TEST(booted_pc, RunsThePromptOnATemporaryDriveThatIsRemovedAfterwards) {
  std::filesystem::path c;
  {
    // The inner block ends the PC's life before the last check, which needs its destructor to have
    // removed the drive. The path is copied out first because pc is gone by then.
    BootedPc pc;
    c = pc.drive_c();
    std::ofstream(c / "NOTE.TXT") << "x";
    std::string console;
    int prompt_row = -1;
    pc.type("dir").key("Enter");
    // The screen is captured at this point of the queued input, before the exit that follows it.
    pc.then([&] {
      console = pc.console();
      for (int row = 0; row < 25 && prompt_row < 0; ++row)
        if (pc.text_row(row).rfind("C:\\>dir", 0) == 0) prompt_row = row;
    });
    pc.type("exit").key("Enter");
    EXPECT_EQ(pc.run("command"), 0);
    // DIR pads the name to eight columns and adds a space, hence five spaces after NOTE.
    EXPECT_NE(console.find("NOTE     TXT"), std::string::npos) << console;
    EXPECT_GE(prompt_row, 0) << "the screen shows the command typed";
  }
  EXPECT_FALSE(std::filesystem::exists(c));
}

TEST(booted_pc, UsedUpInputSwitchesThePcOff) {
  BootedPc pc;
  // No Enter follows, so the input runs out while the shell is still waiting and run has no exit
  // code to give.
  pc.type("ver");
  EXPECT_EQ(pc.run("command"), std::nullopt);
  EXPECT_TRUE(pc.powered_off());
  EXPECT_THROW(pc.run("command"), std::logic_error);
  EXPECT_THROW(pc.key("Hyper+X"), std::invalid_argument);
}

}  // namespace
}  // namespace host::testing
