// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "pc/machine.h"

namespace pc {
namespace {

// These tests work the CGA through its I/O ports, as a program on the PC would. The status test
// does nothing but read the port, so the bits must advance with the reads themselves.
TEST(Cga, StatusBitsCycleSoRetraceWaitsEnd) {
  Machine machine;
  IoBus& io = machine.io();
  // The wait of a snow-free writer: end of the display-enable pulse, then
  // its start; and the wait for the next vertical retrace.
  auto reads_until = [&](uint8_t mask, bool set) {
    for (int n = 1; n <= 4 * Cga::STATUS_CYCLE; ++n)
      if (((io.in8(CGA_STATUS_PORT) & mask) != 0) == set) return n;
    // Fails the callers' check for more than 0 instead of looping forever on a stuck bit.
    return -1;
  };
  // Clear, set, clear again: both edges are seen whatever state the bit starts in.
  for (const uint8_t bit : {CGA_STATUS_DISPLAY_OFF, CGA_STATUS_VRETRACE}) {
    EXPECT_GT(reads_until(bit, false), 0) << int(bit);
    EXPECT_GT(reads_until(bit, true), 0) << int(bit);
    EXPECT_GT(reads_until(bit, false), 0) << int(bit);
  }
  uint8_t seen_retrace_without_display_off = 0;
  for (int n = 0; n < 2 * Cga::STATUS_CYCLE; ++n) {
    const uint8_t s = io.in8(CGA_STATUS_PORT);
    if ((s & CGA_STATUS_VRETRACE) && !(s & CGA_STATUS_DISPLAY_OFF))
      ++seen_retrace_without_display_off;
  }
  EXPECT_EQ(seen_retrace_without_display_off, 0) << "vertical retrace also blanks the display";
}

TEST(Cga, CrtControllerRegistersReadBackAndMonochromePortsAreAbsent) {
  Machine machine;
  IoBus& io = machine.io();
  const uint8_t values[] = {0x12, 0x34};
  for (int i = 0; i < 2; ++i) {
    io.out8(CRTC_INDEX_PORT, uint8_t(0x0E + i));
    io.out8(CRTC_DATA_PORT, values[i]);
  }
  for (int i = 0; i < 2; ++i) {
    io.out8(CRTC_INDEX_PORT, uint8_t(0x0E + i));
    EXPECT_EQ(io.in8(CRTC_DATA_PORT), values[i]);
  }
  // Register 0Eh holds the high byte and 0Fh the low one, so 12h and 34h give 1234h.
  EXPECT_EQ(machine.cga().cursor_address(), 0x1234);
  io.out8(0x3B4, 0x0F);
  io.out8(0x3B5, 0x55);
  EXPECT_EQ(io.in8(0x3B4), 0xFF);
  EXPECT_EQ(io.in8(0x3B5), 0xFF);
}

}  // namespace
}  // namespace pc
