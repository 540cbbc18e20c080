// SPDX-License-Identifier: MIT
#pragma once
// The window's own keys, which the PC's keyboard does not have and which are
// therefore never passed on to it, as --help and the manual page list them.
// The window (host/window/window_sdl.cpp) acts on exactly these.

#include <array>
#include <string_view>

namespace host {

struct WindowKeyDoc {
  std::string_view keys;
  std::string_view text;
};

inline constexpr std::array WINDOW_KEYS{
    WindowKeyDoc{"F11", "full screen on and off"},
    WindowKeyDoc{"F12", "releases the mouse and the keyboard (a click in the window captures them)"},
    WindowKeyDoc{"Shift+F11", "pastes the host clipboard's text as typed keys (so does the middle button "
                              "while the pointer is free)"},
    WindowKeyDoc{"Shift+F12", "writes a screenshot, a 1280 x 960 PNG in the current folder"},
    WindowKeyDoc{"Alt+F11", "makes the window one step smaller"},
    WindowKeyDoc{"Alt+F12", "makes the window one step larger, up to what the display holds"},
    WindowKeyDoc{"Ctrl+F11", "changes the filter: sharp, nearest, smooth in turn"},
};

}  // namespace host
