// SPDX-License-Identifier: MIT
// Rectangles ("4"), rounded rectangles ("5") and ovals ("6"), each in
// three styles: a frame from the anchor to the cursor follows the drag, and
// the final shape is filled first and outlined on top.

#include <algorithm>

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tools.h"
#include "programs/draw/tracking_loop.h"

namespace vellomatic {

namespace {

constexpr int16_t SCREEN_BOTTOM = 199;

struct BoxShape {
  void (*frame)(const KernelRect&);
  void (*fill)(const KernelRect&, int16_t pattern);
  int16_t GraphicsState::*style;
  bool cursor_at_anchor;  // the band starts by putting the cursor there
};

void frame_round(const KernelRect& r) {
  gk_frame_round_rect(r, graphics_state.corner_width, graphics_state.corner_height);
}
void fill_round(const KernelRect& r, int16_t pattern) {
  gk_fill_round_rect(r, graphics_state.corner_width, graphics_state.corner_height, pattern);
}

constexpr BoxShape RECT{gk_frame_rect, gk_fill_rect, &GraphicsState::rect_style, true};
constexpr BoxShape ROUND_RECT{frame_round, fill_round, &GraphicsState::round_rect_style, false};
constexpr BoxShape OVAL{gk_frame_oval, gk_fill_oval, &GraphicsState::oval_style, true};

KernelRect box(KernelPoint a, KernelPoint b) {
  KernelRect r;
  gk_set_rect(r, a.x, a.y, b.x, b.y);
  return r;
}

void draw_final(const BoxShape& shape, const KernelRect& r) {
  const int16_t style = graphics_state.*shape.style;
  if (style == FILL || style == FILL_AND_OUTLINE) {
    gk_set_fill_mode(graphics_state.write_mode);
    shape.fill(r, graphics_state.fill_pattern);
    gk_set_fill_mode(N_REPLACE);
  }
  if (style == OUTLINE || style == FILL_AND_OUTLINE) {
    gk_set_fill_mode(graphics_state.write_mode);
    shape.frame(r);
    gk_set_fill_mode(N_REPLACE);
  }
}

// The drag itself: the frame follows the drag's end (kept at row `bottom`
// or above) while MOUSE_LEFT holds and is taken away again; answers the end.
KernelPoint drag_band(const BoxShape& shape, KernelPoint anchor, int16_t bottom) {
  KernelPoint end = anchor, old = anchor;
  if (shape.cursor_at_anchor) {
    gk_move_cursor(anchor.x, anchor.y);
    gk_show_cursor();
  }
  MouseButtons buttons = MOUSE_LEFT;
  do {
    const ToolInput in = poll_tool_input(end.x, end.y);
    if (in.nothing_new()) continue;
    buttons = in.ends ? KEY_MOVED : in.buttons;
    end = {clamp_screen_x(end.x), std::min(clamp_screen_y(end.y), bottom)};
    gk_hide_cursor();
    shape.frame(box(anchor, old));
    shape.frame(box(anchor, end));
    gk_move_cursor(end.x, end.y);
    gk_show_cursor();
    old = end;
  } while (buttons == MOUSE_LEFT);
  gk_plot(anchor.x, anchor.y);
  shape.frame(box(anchor, old));
  return end;
}

void band_box(const BoxShape& shape, KernelPoint anchor) {
  const KernelPoint end = drag_band(shape, anchor, SCREEN_BOTTOM);
  apply_pen_attributes();
  gk_hide_cursor();
  draw_final(shape, box(anchor, end));
  gk_show_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
  cursor_x = end.x;
  cursor_y = end.y;
}

void band_rect(KernelPoint anchor) { band_box(RECT, anchor); }
void band_round_rect(KernelPoint anchor) { band_box(ROUND_RECT, anchor); }
void band_oval(KernelPoint anchor) { band_box(OVAL, anchor); }

}  // namespace

KernelPoint drag_rect_band(KernelPoint anchor, int16_t bottom) { return drag_band(RECT, anchor, bottom); }

KeyCode rect_tool() { return tracking_loop(band_rect); }
KeyCode round_rect_tool() { return tracking_loop(band_round_rect); }

KeyCode oval_tool() {
  gk_set_pen_value(1);
  return tracking_loop(band_oval);
}

}  // namespace vellomatic
