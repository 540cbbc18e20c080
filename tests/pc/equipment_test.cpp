// SPDX-License-Identifier: MIT
#include "tests/pc/bios_fixture.h"

namespace pc {
namespace {

using EquipmentBios = BiosFixture;

// Shifts the printer, display and serial port fields out of int 11h's equipment word, and expects
// 640 kilobytes from int 12h.
TEST_F(EquipmentBios, WordAndMemorySize) {
  const uint16_t equipment = call(0x11, 0).ax;
  EXPECT_EQ(equipment >> 14, 1) << "one printer";
  EXPECT_EQ((equipment >> 4) & 3, 2) << "80-column colour display";
  EXPECT_EQ((equipment >> 9) & 7, 2) << "two serial ports";
  EXPECT_EQ(call(0x12, 0).ax, 640);
}

}  // namespace
}  // namespace pc
