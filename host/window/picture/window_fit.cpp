// SPDX-License-Identifier: MIT
#include "host/window/picture/window_fit.h"

#include <algorithm>

namespace host {
namespace {

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The largest 4:3 size of at most `width` x `height`, its height a multiple
// of 3 so that the width is exactly 4/3 of it.
WindowFit four_by_three(int width, int height) {
  // Rounded down to a multiple of 3 after the width has set its limit: 1366 x 700 gives 699 rows
  // and so 932 columns. Never below 4 x 3, even without room.
  const int h = std::max(3, std::min(height, width * 3 / 4) / 3 * 3);
  return WindowFit{h / 3 * 4, h, 0, {}};
}

}  // namespace

WindowFit fit_window(int scale, int usable_width, int usable_height) {
  const int room_h = usable_height - FRAME_ROOM;
  if (scale == 0)
    return four_by_three(usable_width,
                         std::min(int(usable_height * DEFAULT_HEIGHT_SHARE), std::max(room_h, 1)));
  // Counts down to the largest scale that fits both ways: asked for 3 with 1920 across and room_h
  // 1000, 1440 rows are too many and 2 (1280 x 960) is taken. 0 means that not even 640 x 480
  // fits.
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
  // Less than scale 1: the tighter side decides, so 600 across with room_h 300 gives 400 x 300.
  const int w = std::max(1, std::min(usable_width, std::max(room_h, 1) * 4 / 3));
  const int h = std::max(1, w * 3 / 4);
  return WindowFit{w, h, 0, asked + " does not fit " + display + "; using " + size_text(w, h)};
}


WindowFit step_window(int width, int height, int direction, int usable_width, int usable_height) {
  const int room_h = usable_height - FRAME_ROOM;
  // The window may have another shape than 4:3; steps count from the picture inside it.
  const int picture_h = std::min(height, width * 3 / 4);
  const int largest = std::min(usable_width / STEP_WIDTH, room_h / STEP_HEIGHT);
  const int smallest = BASE_HEIGHT / STEP_HEIGHT;
  // No step fits the display, so the size stays; std::clamp below also needs smallest <= largest.
  if (largest < smallest) return WindowFit{width, height, 0, {}};
  // The step at or just below the picture's height, then one further.
  const int at = picture_h / STEP_HEIGHT;
  // Between two steps, shrinking stops at the one just below: 2.5 steps go to 2 or 3, exactly 2 to
  // 1 or 3.
  int next = direction < 0 ? (at * STEP_HEIGHT == picture_h ? at - 1 : at) : at + 1;
  next = std::clamp(next, smallest, largest);
  // The clamp can turn the direction round: growing from 7 steps where 5 is the largest would
  // shrink the window. Such a step, or one that changes nothing, keeps the size.
  if ((direction < 0 && next * STEP_HEIGHT >= picture_h) || (direction > 0 && next * STEP_HEIGHT <= picture_h))
    return WindowFit{width, height, 0, {}};
  return WindowFit{next * STEP_WIDTH, next * STEP_HEIGHT, 0, {}};
}

}  // namespace host
