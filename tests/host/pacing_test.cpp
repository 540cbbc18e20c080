// SPDX-License-Identifier: MIT
#include "host/events/pacing.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace std::chrono_literals;
using Clock = Pacing::Clock;

const Clock::time_point T0 = Clock::time_point{} + 1h;

TEST(Pacing, TheHostLooksAtMostOnceAFrameInterval) {
  Pacing pacing;
  EXPECT_TRUE(pacing.poll_due(T0));
  EXPECT_FALSE(pacing.poll_due(T0 + 16ms));
  EXPECT_TRUE(pacing.poll_due(T0 + Pacing::FRAME_INTERVAL));
}

TEST(Pacing, EventsWaitAFrameIntervalAfterAButtonChange) {
  Pacing pacing;
  EXPECT_TRUE(pacing.events_open(T0));
  pacing.hold_events(T0);
  EXPECT_FALSE(pacing.events_open(T0 + 10ms));
  EXPECT_TRUE(pacing.events_open(T0 + Pacing::FRAME_INTERVAL));
}

TEST(Pacing, AChangeBeforeItsTurnWaitsForIt) {
  Pacing pacing(20ms);
  int asked = 0;
  auto changed = [&](bool answer) {
    return [&asked, answer] {
      ++asked;
      return answer;
    };
  };
  EXPECT_FALSE(pacing.frame_due(T0, false, changed(false)));
  EXPECT_TRUE(pacing.frame_due(T0, false, changed(true)));
  EXPECT_FALSE(pacing.frame_due(T0 + 5ms, false, changed(true)));  // seen, not yet its turn
  asked = 0;
  EXPECT_FALSE(pacing.frame_due(T0 + 6ms, false, changed(false)));
  EXPECT_EQ(asked, 0);  // already known to wait
  // The waiting frame shortens the host's sleep to its turn.
  EXPECT_EQ(pacing.wait_ms(T0 + 6ms, 55'000), 14);
  EXPECT_EQ(pacing.wait_ms(T0 + 6ms, 3'000), 3);
  EXPECT_TRUE(pacing.frame_due(T0 + 20ms, false, changed(false)));
  EXPECT_EQ(pacing.wait_ms(T0 + 21ms, 54'001), 55);  // nothing waits: the PC's tick
  EXPECT_TRUE(pacing.frame_due(T0 + 40ms, true, changed(false)));  // asked to redraw
  EXPECT_FALSE(pacing.frame_due(T0 + 60ms, false, changed(false)));
}

}  // namespace
}  // namespace host
