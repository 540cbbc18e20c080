// SPDX-License-Identifier: MIT
// Opening and closing the screen, the clip rectangle and the small record
// helpers.

#include "gk/kernel/handlers.h"

namespace gk {

namespace {

constexpr uint8_t VIDEO_MODE_GRAPHICS = 6;  // 640 x 200, two colours
constexpr uint8_t VIDEO_MODE_TEXT = 3;      // 80 x 25 text
constexpr uint32_t KERNEL_VERSION = 1;

void leave_graphics(Kernel& k) {
  if (!k.state().screen_open) return;
  k.cursor_take_down();
  k.state().screen_open = false;
  k.set_video_mode(VIDEO_MODE_TEXT);
}

}  // namespace

// The kernel stays resident between programs: a program starting up gets
// the start settings, not those the previous program left behind.
uint32_t gk_init(Kernel& k, const Args&) {
  k.reset_settings();
  return KERNEL_VERSION;
}

uint32_t gk_open_screen(Kernel& k, const Args& a) {
  k.set_video_mode(VIDEO_MODE_GRAPHICS);
  // Setting the mode cleared video memory, and the cursor with it.
  k.state().cursor.drawn = false;
  k.state().screen_open = true;
  k.cursor_put_up();
  write_rect(k.memory(), a.pointer(0), KernelRect{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1});
  return 0;
}

uint32_t gk_set_input_mode(Kernel& k, const Args& a) {
  k.state().input_mode = a.value(0);
  return 0;
}

uint32_t gk_get_screen_bitmap(Kernel& k, const Args& a) {
  k.memory().write_far(a.pointer(0), k.at(KERNEL_SCREEN_DESC_OFFSET));
  return 0;
}

uint32_t gk_close(Kernel& k, const Args&) {
  leave_graphics(k);
  return 0;
}

uint32_t gk_terminate(Kernel& k, const Args&) {
  leave_graphics(k);
  k.state().cursor.shown = false;
  return 0;
}

uint32_t gk_clip_rect(Kernel& k, const Args& a) {
  const Box b = read_rect(k.memory(), a.pointer(0)).box();
  k.state().clip = ClipRect{b.left, b.top, b.right, b.bottom};
  return 0;
}

uint32_t gk_set_rect(Kernel& k, const Args& a) {
  write_rect(k.memory(), a.pointer(0), KernelRect{a.value(2), a.value(3), a.value(4), a.value(5)});
  return 0;
}

uint32_t gk_set_point(Kernel& k, const Args& a) {
  const pc::FarPtr p = a.pointer(0);
  k.memory().write16(p, a.word(2));
  k.memory().write16(p.plus(2), a.word(3));
  return 0;
}

uint32_t gk_point_in_rect(Kernel& k, const Args& a) {
  const Point p = read_point(k.memory(), a.pointer(0));
  const Box b = read_rect(k.memory(), a.pointer(2)).box();
  return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom ? 1 : 0;
}

}  // namespace gk
