// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "pc/machine.h"

namespace pc {
namespace {

// The keyboard latches one code at a time; the next is raised only after
// port 60h was read.
TEST(Keyboard, LatchesOneCodeUntilItIsRead) {
  // The devices are wired without a Machine, so no CPU takes the interrupt and the test plays the
  // handler's part.
  IoBus io;
  Pic pic;
  Keyboard keyboard;
  keyboard.map_ports(io);
  keyboard.press(0x1E);
  keyboard.release(0x1E);
  keyboard.update(pic);
  // Bit 1 stands for IRQ 1, the keyboard's line.
  EXPECT_EQ(pic.requested(), 0x02);
  // With the interrupt acknowledged and ended, only the unread code can hold the next request
  // back.
  pic.acknowledge(KEYBOARD_IRQ);
  pic.end_of_interrupt();
  keyboard.update(pic);
  EXPECT_EQ(pic.requested(), 0) << "the first code has not been read";
  EXPECT_EQ(io.in8(KEYBOARD_DATA_PORT), 0x1E);
  keyboard.update(pic);
  EXPECT_EQ(pic.requested(), 0x02);
  // The release code is the make code with the top bit set: 1Eh becomes 9Eh.
  EXPECT_EQ(io.in8(KEYBOARD_DATA_PORT), 0x9E);
  keyboard.update(pic);
  EXPECT_FALSE(keyboard.has_pending());
}

TEST(Mouse, KindDecidesWhichDriverFindsIt) {
  // Any answers to a real kind but not to None; a specific kind must match its port too.
  struct Case {
    MouseKind attached, wanted;
    bool answers;
  } cases[] = {
      {MouseKind::Any, MouseKind::MicrosoftBus, true},
      {MouseKind::Any, MouseKind::None, false},
      {MouseKind::None, MouseKind::MouseSystemsCom1, false},
      {MouseKind::MicrosoftCom2, MouseKind::MicrosoftCom2, true},
      {MouseKind::MicrosoftCom2, MouseKind::MicrosoftCom1, false},
  };
  for (const Case& c : cases) {
    Mouse mouse;
    mouse.set_kind(c.attached);
    EXPECT_EQ(mouse.answers(c.wanted), c.answers) << int(c.attached) << " " << int(c.wanted);
  }
}

}  // namespace
}  // namespace pc
