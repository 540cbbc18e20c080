// SPDX-License-Identifier: MIT
#include "host/window/picture/window_fit.h"

#include <algorithm>

namespace host {
namespace {

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

WindowFit fit_window(int scale, int usable_width, int usable_height) {
  const int room_h = usable_height - FRAME_ROOM;
  int fits = scale;
  while (fits > 0 && (BASE_WIDTH * fits > usable_width || BASE_HEIGHT * fits > room_h)) --fits;
  if (fits == scale) return WindowFit{BASE_WIDTH * scale, BASE_HEIGHT * scale, scale, {}};
  const std::string asked = "--scale " + std::to_string(scale) + " (" +
                            size_text(BASE_WIDTH * scale, BASE_HEIGHT * scale) + ")";
  const std::string display = "the display's " + size_text(usable_width, usable_height);
  if (fits > 0) {
    return WindowFit{BASE_WIDTH * fits, BASE_HEIGHT * fits, fits,
                     asked + " does not fit " + display + "; using --scale " +
                         std::to_string(fits)};
  }
  const int w = std::max(1, std::min(usable_width, std::max(room_h, 1) * 4 / 3));
  const int h = std::max(1, w * 3 / 4);
  return WindowFit{w, h, 0, asked + " does not fit " + display + "; using " + size_text(w, h)};
}

}  // namespace host
