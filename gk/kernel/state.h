// SPDX-License-Identifier: MIT
#pragma once
// Everything the kernel remembers between calls, in one record owned by the
// installed kernel.

#include <cstdint>

#include "gk/raster/lines.h"
#include "gk/raster/surface.h"
#include "gk/text/text.h"
#include "pc/devices/mouse.h"

namespace gk {

inline constexpr ClipRect SCREEN_RECT{0, 0, 639, 199};

struct PenState {
  Point at;                  // the pen position; text is drawn here too
  text::PenRun run;          // the exact position of the text being drawn
  Pen pen;                   // size, line end, dash style
  WriteMode mode = N_REPLACE;
  bool value = true;         // the source dot the pen draws with
};

enum CursorStyle : int {
  CURSOR_ARROW = 0,   // menus and boxes; the tip is the hot spot
  CURSOR_CROSS = 2,   // drawing and typing; the centre is the hot spot
  CURSOR_SQUARE = 3,  // fat bits, spray, eraser: the 10 x 7 cell around it
};

struct CursorState {
  int style = CURSOR_ARROW;
  bool shown = false;        // a flag, not a count
  Point at;                  // the position reported to the program
  ClipRect limits = SCREEN_RECT;
  // What is in video memory now: the cursor is drawn by exclusive-or, so
  // drawing it again at the same place takes it away without a trace.
  bool drawn = false;
  Point drawn_at;
  int drawn_style = CURSOR_ARROW;
};

struct MouseDriverState {
  int type_code = 0;
  pc::MouseKind kind = pc::MouseKind::None;
  bool found = false;        // the attached mouse answers the selected type
  bool enabled = true;
  int ratio_h = 0, ratio_v = 0;
  uint64_t seen = 0;         // the device's change count last reported
};

struct KernelState {
  PenState pen;
  WriteMode fill_mode = N_REPLACE;
  ClipRect clip = SCREEN_RECT;
  text::TextState text;
  CursorState cursor;
  MouseDriverState mouse;
  bool screen_open = false;
  int input_mode = 0;
};

}  // namespace gk
