// SPDX-License-Identifier: MIT
#pragma once
// The 8253 timer's channel 0 as the BIOS programs it: IRQ0 18.2 times a
// second. It keeps the time of the next tick on the PC's clock; a tick that
// falls due raises IRQ0. Ticks missed while the PC was busy are caught up one
// per update (safe point), at most MAX_BACKLOG of them after the first.

#include <cstdint>

#include "pc/clock.h"
#include "pc/pic.h"

namespace pc {

inline constexpr int TIMER_IRQ = 0;
// 65536 / 1193182 Hz, in microseconds.
inline constexpr uint64_t TICK_US = 54925;

class Timer {
 public:
  static constexpr uint64_t MAX_BACKLOG = 4;

  void reset(uint64_t now_us) { next_tick_us_ = now_us + TICK_US; }
  uint64_t next_tick_us() const { return next_tick_us_; }

  void update(uint64_t now_us, Pic& pic) {
    if (now_us < next_tick_us_) return;
    pic.request(TIMER_IRQ);
    next_tick_us_ += TICK_US;
    // Ticks further behind than the backlog are dropped: MAX_BACKLOG remain.
    if (now_us >= next_tick_us_ && now_us - next_tick_us_ >= MAX_BACKLOG * TICK_US)
      next_tick_us_ = now_us - (MAX_BACKLOG - 1) * TICK_US;
  }

 private:
  uint64_t next_tick_us_ = TICK_US;
};

}  // namespace pc
