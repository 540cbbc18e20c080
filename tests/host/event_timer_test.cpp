// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/testing/booted_pc.h"
#include "host/testing/event_timer.h"

namespace host::testing {
namespace {

// Only the inputs delivered between start() and stop() are timed, one
// figure each, and a wait between them adds no event.
TEST(event_timer, TimesEachInputBetweenStartAndStop) {
  EventTimer timer;
  BootOptions options;
  options.timer = &timer;
  BootedPc pc(options);
  pc.type("ve");
  pc.then([&] { timer.start(); });
  pc.type("r").wait(5).key("Enter");
  pc.then([&] { timer.stop(); });
  pc.type("exit").key("Enter");
  EXPECT_EQ(pc.run("command"), 0);
  ASSERT_EQ(timer.events_us().size(), 2u);
  double sum = 0;
  for (double us : timer.events_us()) {
    EXPECT_GT(us, 0.0);
    sum += us;
  }
  EXPECT_GE(timer.replay_us(), sum) << "the replay holds every event and the player's work";
  EXPECT_NE(pc.console().find("Version"), std::string::npos) << pc.console();
}

}  // namespace
}  // namespace host::testing
