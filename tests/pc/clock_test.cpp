// SPDX-License-Identifier: MIT
#include "pc/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pc {
namespace {

// Safe points take the host's time once in a while, and fresh after the PC
// waited: a tick due while it slept must not wait for more safe points.
TEST(RealClock, SafePointsReadTheHostClockOnceInAWhileAndFreshAfterWaiting) {
  RealClock clock;
  const uint64_t first = clock.charge_safe_point();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  for (int i = 1; i < RealClock::SAFE_POINTS_PER_READ; ++i)
    ASSERT_EQ(clock.charge_safe_point(), first) << "safe point " << i;
  EXPECT_GE(clock.charge_safe_point(), first + 2000) << "read again after SAFE_POINTS_PER_READ";

  const uint64_t before_wait = clock.charge_safe_point();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  clock.after_idle();
  EXPECT_GE(clock.charge_safe_point(), before_wait + 2000);
}

}  // namespace
}  // namespace pc
