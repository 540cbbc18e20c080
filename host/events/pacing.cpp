// SPDX-License-Identifier: MIT
#include "host/events/pacing.h"

#include <algorithm>

namespace host {

// Rounds the PC's wait up to whole milliseconds (1 us gives 1) and shortens it, to 0 at least, for
// a waiting frame.
int Pacing::wait_ms(Clock::time_point now, uint64_t pc_wait_us) const {
  const int timeout_ms = int((pc_wait_us + 999) / 1000);
  if (!frame_waiting_) return timeout_ms;
  const auto until = std::chrono::ceil<std::chrono::milliseconds>(next_frame_ - now);
  return std::clamp(int(until.count()), 0, timeout_ms);
}

}  // namespace host
