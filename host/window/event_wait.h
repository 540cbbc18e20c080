// SPDX-License-Identifier: MIT
#pragma once
// The window's wait for its next event, at most a given time. Where SDL's
// video driver can block on the display (X11, Wayland, Windows, macOS) SDL
// waits itself. Other drivers (the dummy and offscreen ones, a console's
// framebuffer) have nothing to block on, and SDL would look for events
// every millisecond; there the wait looks once and then sleeps the whole
// time, which a signal (Ctrl-C in the terminal: SDL's quit) cuts short.

#include <SDL.h>

#include <string_view>

namespace host {

class EventWait {
 public:
  explicit EventWait(std::string_view video_driver);

  // True with the first event in `event`; false when the time passed
  // without one.
  bool wait(SDL_Event& event, int timeout_ms) const;

  // Whether SDL blocks on the display for this driver.
  static bool blocks_on_display(std::string_view video_driver);

 private:
  bool sdl_waits_;
};

}  // namespace host
