// SPDX-License-Identifier: MIT
#include "programs/draw/stamp_tool.h"

#include <cstdlib>

#include "programs/core/buffers.h"
#include "programs/draw/dragged_rect.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tracking_loop.h"

namespace vellomatic {

KernelRect stamp_rect;

namespace {

// The part of WorkBuffer that the buffer tools clear when they start.
constexpr uint32_t STAMP_CLEARED_BYTES = 32512;

constexpr int16_t SCREEN_BOTTOM = 199;
constexpr KeyCode KEY_FAST_DRAG = 0x0938;  // "8"
constexpr KeyCode KEY_FAST_COPY = 0x0A39;  // "9"
constexpr KeyCode KEY_STAMP_PUT = 0x1749;  // "I": the name of the put

int16_t stamp_width() { return int16_t(std::abs(stamp_rect.left - stamp_rect.right)); }
int16_t stamp_height() { return int16_t(std::abs(stamp_rect.top - stamp_rect.bottom)); }

void frame_outline(KernelPoint at) {
  KernelRect outline;
  gk_set_rect(outline, at.x, at.y, int16_t(at.x + stamp_width()), int16_t(at.y + stamp_height()));
  gk_frame_rect(outline);
}

// The right button or Del in the stamp tool: the fast insert, under its
// own name.
void insert_from_stamp_tool() {
  show_tool_name(KEY_STAMP_PUT);
  insert_stamp();
  show_tool_name(graphics_state.stamp_cut == 1 ? KEY_FAST_DRAG : KEY_FAST_COPY);
}

}  // namespace

KeyCode stamp_tool() {
  clear_stamp();
  return tracking_loop(select_stamp, insert_from_stamp_tool);
}

void select_stamp(KernelPoint anchor) { on_dragged_rect(anchor, SCREEN_BOTTOM, save_stamp); }

// The outline follows the cursor until a left click puts the stamp there.
// A key outside the drawing tools' table leaves without putting; the
// outline goes with it, so no frame is left in the drawing.
void insert_stamp() {
  begin_tracking();
  bool outlined = false;
  KernelPoint at{cursor_x, cursor_y};
  for (;;) {
    const ToolInput in = poll_tool_input(cursor_x, cursor_y);
    if (in.ends) {
      graphics_state.last_x = cursor_x;
      graphics_state.last_y = cursor_y;
      if (outlined) {
        gk_hide_cursor();
        frame_outline(at);
        gk_show_cursor();
      }
      break;
    }
    if (in.nothing_new()) continue;
    cursor_x = clamp_screen_x(cursor_x);
    cursor_y = clamp_screen_y(cursor_y);
    gk_move_cursor(cursor_x, cursor_y);
    gk_hide_cursor();
    if (outlined) frame_outline(at);
    at = KernelPoint{cursor_x, cursor_y};
    frame_outline(at);
    outlined = true;
    gk_show_cursor();
    if (in.buttons == MOUSE_LEFT) {
      gk_hide_cursor();
      frame_outline(at);
      put_stamp(at.x, at.y);
      break;
    }
  }
  gk_set_pen_mode(N_INVERT);
}

void clear_stamp() { pc_memory().fill(buffers.work_buffer.linear(), STAMP_CLEARED_BYTES, 0); }

void save_stamp(KernelPoint anchor, KernelPoint end) {
  stamp_rect = KernelRect{anchor.x, anchor.y, end.x, end.y};
  gk_image_size(stamp_rect);
  gk_save_image(stamp_rect, buffers.work_buffer);
  if (graphics_state.stamp_cut == 1) gk_erase_rect(stamp_rect);
}

void put_stamp(int16_t x, int16_t y) {
  gk_hide_cursor();
  gk_set_fill_mode(graphics_state.write_mode);
  const KernelRect at{x, y, int16_t(x + stamp_width()), int16_t(y + stamp_height())};
  gk_put_image(at, buffers.work_buffer);
  gk_show_cursor();
}

void reset_stamp() { stamp_rect = KernelRect{}; }

}  // namespace vellomatic
