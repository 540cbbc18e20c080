// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "pc/bios/bios.h"
#include "pc/machine.h"

namespace pc {
namespace {

// A virtual-time host that types a key after a number of idle calls and
// records the deadlines it was given.
class TypingHost : public HostInterface {
 public:
  explicit TypingHost(int idles_before_key) : idles_before_key_(idles_before_key) {}
  void poll(Machine&) override {}
  void idle(Machine& machine, uint64_t deadline_us) override {
    deadlines.push_back(deadline_us);
    machine.clock().skip_to(deadline_us);
    if (int(deadlines.size()) == idles_before_key_) {
      machine.keyboard().press(0x1C);
      machine.keyboard().release(0x1C);
    }
  }
  std::vector<uint64_t> deadlines;

 private:
  int idles_before_key_;
};

// A blocking read with an empty ring idles tick by tick until the key comes.
TEST(Idle, BlockingReadWaitsThroughTheHost) {
  TypingHost host(3);
  Machine machine(nullptr, &host);
  install_bios(machine);
  machine.cpu().regs.ax = 0x0000;
  machine.cpu().int_call(0x16);
  EXPECT_EQ(machine.cpu().regs.ax, 0x1C0D);
  ASSERT_EQ(host.deadlines.size(), 3u);
  EXPECT_LT(host.deadlines[0], host.deadlines[1]) << "each wait ends at the next tick";
  EXPECT_EQ(machine.memory().read32(0x46C), 3u) << "ticks counted while waiting";
}

// Empty polls idle from the third in a row on; a key found resets the count.
TEST(Idle, RepeatedEmptyPollsIdle) {
  TypingHost host(0);
  Machine machine(nullptr, &host);
  install_bios(machine);
  auto poll = [&] {
    machine.cpu().regs.ax = 0x0100;
    machine.cpu().int_call(0x16);
  };
  poll();
  poll();
  EXPECT_EQ(machine.idle_count(), 0u);
  poll();
  EXPECT_EQ(machine.idle_count(), 1u);
  for (int i = 0; i < 30; ++i) poll();
  EXPECT_EQ(machine.idle_count(), 11u);
  machine.keyboard().press(0x39);
  poll();
  poll();
  poll();
  EXPECT_EQ(machine.idle_count(), 11u) << "a key waiting in the ring is activity";
}

}  // namespace
}  // namespace pc
