// SPDX-License-Identifier: MIT
#include "pc/devices/timer.h"

#include "tests/pc/bios_fixture.h"

namespace pc {
namespace {

using TimerBios = BiosFixture;

// Each wait runs to the next tick; int 08h counts it, calls int 1Ch and
// ends the interrupt.
TEST_F(TimerBios, TicksAdvanceTheCountAndCallTheUserTick) {
  int user_ticks = 0;
  cpu.set_vector(0x1C, machine.add_rom_routine("test 1Ch", [&](Cpu&) {
    ++user_ticks;
    return NativeReturn::Iret;
  }));
  for (int i = 0; i < 5; ++i) machine.wait_for_event();
  EXPECT_EQ(mem.read32(bios_data(BIOS_TICKS)), 5u);
  EXPECT_EQ(user_ticks, 5);
  EXPECT_EQ(machine.pic().in_service(), 0) << "end of interrupt sent";
  EXPECT_GE(machine.clock().now_us(), 5 * TICK_US);
}

TEST_F(TimerBios, CountPassesMidnight) {
  mem.write16(bios_data(BIOS_TICKS), uint16_t(TICKS_PER_DAY - 1));
  mem.write16(bios_data(BIOS_TICKS + 2), uint16_t((TICKS_PER_DAY - 1) >> 16));
  machine.wait_for_event();
  EXPECT_EQ(mem.read32(bios_data(BIOS_TICKS)), 0u);
  EXPECT_EQ(bios8(BIOS_MIDNIGHT), 1);
}

// Ticks missed while the PC was busy come one per update, up to a backlog;
// beyond it the timer starts afresh from now.
TEST(Timer, CatchesUpABoundedBacklog) {
  struct Case {
    uint64_t late_us;
    int expected_ticks;
  } cases[] = {{0, 0}, {TICK_US, 1}, {3 * TICK_US, 3}, {6 * TICK_US, 5}, {100 * TICK_US, 5}};
  for (const Case& c : cases) {
    Timer timer;
    Pic pic;
    timer.reset(0);
    int ticks = 0;
    for (int i = 0; i < 20; ++i) {
      timer.update(c.late_us, pic);
      if (pic.requested() & 1) {
        ++ticks;
        pic.acknowledge(TIMER_IRQ);
        pic.end_of_interrupt();
      }
    }
    EXPECT_EQ(ticks, c.expected_ticks) << c.late_us;
    EXPECT_GT(timer.next_tick_us(), c.late_us);
  }
}

}  // namespace
}  // namespace pc
