// SPDX-License-Identifier: MIT
#pragma once
// What the web host asks of the page, in one place: the calls into the
// page's script (host/web/host.js) that C++ makes. Waiting calls hand the
// browser its thread back (Asyncify unwinds the PC's stack and winds it up
// again when the promise is kept), so the PC never blocks the page.

#include <cstdint>
#include <optional>
#include <string>

namespace host::web {

// Input from the page, in the order it happened.
struct PageEvent {
  enum class Kind {
    KeyDown = 1,     // text: KeyboardEvent.code
    KeyUp = 2,       // text: KeyboardEvent.code
    ButtonDown = 3,  // a: 0 left, 2 right
    ButtonUp = 4,
    Motion = 5,      // a, b: movement in canvas pixels
    Resize = 6,      // a, b: the room for the picture, in device pixels
    Release = 7,     // the page lost the keyboard or the pointer
    Paste = 8,       // text: what to type
    Redraw = 9,      // the canvas's pixels were lost
  };
  Kind kind{};
  double a = 0, b = 0;
  std::string text;
};

std::optional<PageEvent> take_event();
// Waits until an event is there or `timeout_ms` have passed.
void wait_for_event(int timeout_ms);
// Gives the page a turn (to draw, to take events) and comes back at once.
void yield_to_page();

// The canvas becomes `width` x `height` pixels, shown at that many device
// pixels.
void set_canvas_size(int width, int height);
// Rows [first, end) of `pixels` (`width` a row, bytes R G B A) onto the
// canvas at row `first`.
void show_rows(const uint32_t* pixels, int width, int first, int end);

// A line for the person at the page (beside the picture, not on the PC).
void say(const std::string& text);

// Drive C:'s folder in the browser's storage: mounted and filled from it.
// False when the browser keeps nothing (the folder then lives in memory);
// `note` says why.
bool mount_saved_folder(const std::string& folder, std::string& note);
// What the PC wrote there goes to the browser's storage now.
void save_folder_now();

}  // namespace host::web
