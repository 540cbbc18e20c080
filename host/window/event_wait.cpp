// SPDX-License-Identifier: MIT
#include "host/window/event_wait.h"

#include <poll.h>

#include <algorithm>
#include <array>

namespace host {

bool EventWait::blocks_on_display(std::string_view video_driver) {
  static constexpr std::array<std::string_view, 4> BLOCKING{"x11", "wayland", "windows", "cocoa"};
  return std::find(BLOCKING.begin(), BLOCKING.end(), video_driver) != BLOCKING.end();
}

EventWait::EventWait(std::string_view video_driver) : sdl_waits_(blocks_on_display(video_driver)) {}

bool EventWait::wait(SDL_Event& event, int timeout_ms) const {
  if (sdl_waits_) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
  const auto take = [&] {
    SDL_PumpEvents();
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  };
  if (take()) return true;
  if (timeout_ms <= 0) return false;
  // Nothing to watch: poll() with no descriptors is a sleep that a signal
  // ends early.
  ::poll(nullptr, 0, timeout_ms);
  return take();
}

}  // namespace host
