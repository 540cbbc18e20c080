// SPDX-License-Identifier: MIT
#pragma once
// When a real-time host looks at its events and presents a frame. The PC
// polls its host at every safe point, far more often than anything can
// change on a display; the host looks at most 60 times a second, presents a
// frame only when the picture changed and no more often than the display
// shows them, and holds events back for a moment after a button change (see
// InputRules). When the PC waits, wait_ms says how long the host may sleep:
// until the PC's next timer tick, or the frame that waits for its turn.
//
// Times are passed in, so the rules can be tested without a clock.

#include <chrono>
#include <cstdint>

namespace host {

class Pacing {
 public:
  using Clock = std::chrono::steady_clock;
  // The CGA's own 60 frames a second.
  static constexpr Clock::duration FRAME_INTERVAL = std::chrono::microseconds(1'000'000 / 60);

  explicit Pacing(Clock::duration frame_interval = FRAME_INTERVAL) : frame_interval_(frame_interval) {}

  // At a safe point: true when the host should look at its events and the
  // picture now.
  bool poll_due(Clock::time_point now) {
    if (now < next_poll_) return false;
    next_poll_ = now + FRAME_INTERVAL;
    return true;
  }

  // The host has just looked at its events (at the end of a wait): the
  // next look is due a poll interval later, not at the PC's first safe
  // point after the wait, which would ask the display again for nothing.
  void looked(Clock::time_point now) { next_poll_ = now + FRAME_INTERVAL; }

  // After a button change the events that follow wait until the PC has
  // looked: until it next waits (the host then takes them regardless), or
  // for a frame interval at most.
  void hold_events(Clock::time_point now) { events_held_until_ = now + FRAME_INTERVAL; }
  bool events_open(Clock::time_point now) const { return now >= events_held_until_; }

  // True when a frame goes out now: its turn has come and the picture
  // changed (`changed()`, asked only when needed, says whether it did since
  // it was last asked), a change waited for its turn, or `redraw` asks for
  // one. A change seen before its turn waits for it.
  template <class Changed>
  bool frame_due(Clock::time_point now, bool redraw, Changed&& changed) {
    if (now < next_frame_) {
      frame_waiting_ = frame_waiting_ || changed();
      return false;
    }
    if (!changed() && !frame_waiting_ && !redraw) return false;
    frame_waiting_ = false;
    next_frame_ = now + frame_interval_;
    return true;
  }

  // Milliseconds the host may wait for an event when the PC's next tick is
  // `pc_wait_us` away: no longer than that, nor past a frame that waits.
  int wait_ms(Clock::time_point now, uint64_t pc_wait_us) const;

 private:
  Clock::duration frame_interval_;
  Clock::time_point next_poll_{};
  Clock::time_point next_frame_{};
  Clock::time_point events_held_until_{};
  bool frame_waiting_ = false;
};

}  // namespace host
