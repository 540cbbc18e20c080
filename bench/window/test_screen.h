// SPDX-License-Identifier: MIT
#pragma once
// A screen for the window's benchmarks: diagonal stripes that light two
// dots in five, so that rows and columns all differ and blend.

#include "host/screen/screen_dots.h"

namespace bench_window {

inline host::ScreenDots striped_screen(int phase) {
  host::ScreenDots s;
  for (int y = 0; y < host::ScreenDots::HEIGHT; ++y)
    for (int x = 0; x < host::ScreenDots::WIDTH; ++x) s.set(x, y, ((x * 7 + y * 3 + phase) % 5) < 2);
  return s;
}

}  // namespace bench_window
