// SPDX-License-Identifier: MIT
#pragma once
// Host time per input event. An EventTimer stands between the PC and the
// headless player: an event begins when the player delivers an input step
// (a key press, a mouse move, a button change) and ends when the PC waits
// for the next one; its cost is the host time the PC ran in between (the
// time spent inside the player's own waits is left out). Only events
// delivered between start() and stop() are recorded.
//
//   host::testing::EventTimer timer;
//   host::testing::BootedPc pc({.timer = &timer});
//   pc.key("Space Enter").then([&] { timer.start(); }).type("abc");
//   pc.then([&] { timer.stop(); }).run("vellomatic");
//   timer.events_us();   // three figures

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/script/player.h"
#include "pc/host_interface.h"

namespace host::testing {

class EventTimer : public pc::HostInterface {
 public:
  // The player that delivers the input; BootedPc sets it.
  void attach(ScriptPlayer& player) { player_ = &player; }

  void start();
  void stop();
  // One figure per recorded event, in microseconds, in delivery order.
  const std::vector<double>& events_us() const { return events_us_; }
  // Wall time from start() to stop(), the player's own work included: what
  // a replay of the measured input costs as a whole.
  double replay_us() const { return replay_us_; }

  void poll(pc::Machine& machine) override;
  void idle(pc::Machine& machine, uint64_t deadline_us) override;

 private:
  using Clock = std::chrono::steady_clock;
  void close_event();

  ScriptPlayer* player_ = nullptr;
  bool measuring_ = false;
  std::optional<double> open_event_us_;  // the event being measured, so far
  Clock::time_point resumed_{};          // when the PC last left a wait
  std::vector<double> events_us_;
  Clock::time_point started_{};
  double replay_us_ = 0;
};

}  // namespace host::testing
