// SPDX-License-Identifier: MIT
#include "host/testing/event_timer.h"

#include <stdexcept>

namespace host::testing {

// Measures the host time the PC spends on each delivered input. idle() marks both edges: on entry
// it adds the time since its last return to the open event, and on leaving it restarts that clock,
// which keeps the player's own time out. An event may span several waits, until another input
// arrives, the player throws or stop() is called.
void EventTimer::start() {
  measuring_ = true;
  started_ = Clock::now();
}

void EventTimer::stop() {
  close_event();
  if (measuring_) replay_us_ += std::chrono::duration<double, std::micro>(Clock::now() - started_).count();
  measuring_ = false;
}

void EventTimer::close_event() {
  if (open_event_us_) events_us_.push_back(*open_event_us_);
  open_event_us_.reset();
}

void EventTimer::poll(pc::Machine& machine) {
  if (!player_) throw std::logic_error("EventTimer has no player attached");
  player_->poll(machine);
}

void EventTimer::idle(pc::Machine& machine, uint64_t deadline_us) {
  if (!player_) throw std::logic_error("EventTimer has no player attached");
  const auto entered = Clock::now();
  if (open_event_us_)
    *open_event_us_ += std::chrono::duration<double, std::micro>(entered - resumed_).count();
  const uint64_t before = player_->inputs_delivered();
  try {
    player_->idle(machine, deadline_us);
  } catch (...) {
    close_event();
    throw;
  }
  if (player_->inputs_delivered() != before) {
    close_event();
    // Read after the player returns, so a start() or stop() called during the wait already counts.
    if (measuring_) open_event_us_ = 0.0;
  }
  resumed_ = Clock::now();
}

}  // namespace host::testing
