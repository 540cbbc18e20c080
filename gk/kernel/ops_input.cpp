// SPDX-License-Identifier: MIT
// The cursor, the mouse driver and key events.
//
// The mouse device reports an absolute position in screen dots and two
// buttons. The driver takes the position (kept inside the cursor limits)
// whenever the device has changed since it last looked; gk_move_cursor
// moves the device's position as well, so the host's pointer can follow
// the program's cursor.

#include <algorithm>
#include <array>

#include "gk/kernel/handlers.h"

namespace gk {

namespace {

enum MouseButtonsWord : int16_t {
  BUTTONS_NOTHING_NEW = -1,
  BUTTONS_NONE = 0,
  BUTTONS_RIGHT = 1,
  BUTTONS_LEFT = 4,
};

struct MouseType {
  int code;
  pc::MouseKind kind;
};

constexpr std::array<MouseType, 6> MOUSE_TYPES{{
    {1, pc::MouseKind::MouseSystemsCom1},
    {17, pc::MouseKind::MicrosoftCom1},
    {2, pc::MouseKind::MouseSystemsCom2},
    {18, pc::MouseKind::MicrosoftCom2},
    {16, pc::MouseKind::MicrosoftBus},
    {-2, pc::MouseKind::DavongCom2},
}};

pc::MouseKind kind_of(int code) {
  for (const MouseType& t : MOUSE_TYPES)
    if (t.code == code) return t.kind;
  return pc::MouseKind::None;
}

bool mouse_live(Kernel& k) {
  const MouseDriverState& d = k.state().mouse;
  return d.found && d.enabled;
}

// Takes the device's position when it changed; true when it did.

// Puts the driver's position into the device. That write is no news of its
// own, but news the device already had (a click) stays news: `seen` then
// stays one change behind.
void sync_device(Kernel& k) {
  if (!mouse_live(k)) return;
  pc::Mouse& device = k.machine().mouse();
  const bool pending = device.changes() != k.state().mouse.seen;
  pc::MouseState s = device.state();
  s.x = k.state().cursor.at.x;
  s.y = k.state().cursor.at.y;
  device.set_state(s);
  k.state().mouse.seen = device.changes() - (pending ? 1 : 0);
}

// Moves the cursor to where the device is, inside the limits. A position
// the limits held back is written back to the device, so that a pointer
// moved by relative motion turns back at once from a limit instead of first
// travelling back its overshoot.
bool follow_device(Kernel& k) {
  if (!mouse_live(k)) return false;
  const pc::Mouse& device = k.machine().mouse();
  if (device.changes() == k.state().mouse.seen) return false;
  k.move_cursor_to(Point{device.state().x, device.state().y});
  const Point at = k.state().cursor.at;
  if (at.x != device.state().x || at.y != device.state().y) sync_device(k);
  return true;
}

void write_position(Kernel& k, const Args& a) {
  k.memory().write16(a.pointer(0), uint16_t(k.state().cursor.at.x));
  k.memory().write16(a.pointer(2), uint16_t(k.state().cursor.at.y));
}

}  // namespace

uint32_t gk_set_mouse_type(Kernel& k, const Args& a) {
  MouseDriverState& d = k.state().mouse;
  d.type_code = a.value(0);
  d.kind = kind_of(d.type_code);
  d.found = d.kind != pc::MouseKind::None && k.machine().mouse().answers(d.kind);
  // Motion from before the driver was chosen is not news.
  d.seen = k.machine().mouse().changes();
  sync_device(k);
  return d.found ? 1 : 0;
}

uint32_t gk_set_mouse_ratio(Kernel& k, const Args& a) {
  k.state().mouse.ratio_h = a.value(0);
  k.state().mouse.ratio_v = a.value(1);
  return 0;
}

uint32_t gk_enable_mouse(Kernel& k, const Args& a) {
  k.state().mouse.enabled = a.value(0) != 0;
  return 0;
}

uint32_t gk_set_cursor_limits(Kernel& k, const Args& a) {
  const Box b = sorted_box(a.value(0), a.value(1), a.value(2), a.value(3));
  k.state().cursor.limits = ClipRect{b.left, b.top, b.right, b.bottom};
  k.move_cursor_to(k.state().cursor.at);
  return 0;
}

uint32_t gk_set_cursor_style(Kernel& k, const Args& a) {
  k.state().cursor.style = a.value(0);
  k.cursor_refresh();
  return 0;
}

uint32_t gk_hide_cursor(Kernel& k, const Args&) {
  k.state().cursor.shown = false;
  k.cursor_take_down();
  return 0;
}

uint32_t gk_show_cursor(Kernel& k, const Args&) {
  k.state().cursor.shown = true;
  k.cursor_put_up();
  return 0;
}

uint32_t gk_move_cursor(Kernel& k, const Args& a) {
  k.move_cursor_to(Point{a.value(0), a.value(1)});
  sync_device(k);
  return 0;
}

uint32_t gk_read_mouse(Kernel& k, const Args& a) {
  int16_t buttons = BUTTONS_NOTHING_NEW;
  if (follow_device(k)) {
    const pc::Mouse& device = k.machine().mouse();
    k.state().mouse.seen = device.changes();
    buttons = device.state().left ? BUTTONS_LEFT : device.state().right ? BUTTONS_RIGHT
                                                                         : BUTTONS_NONE;
    k.machine().note_activity();
  } else {
    k.machine().note_empty_poll();
  }
  write_position(k, a);
  k.memory().write16(a.pointer(4), uint16_t(buttons));
  return 0;
}

// The position only: a change it takes in is still news for gk_read_mouse.
uint32_t gk_get_mouse(Kernel& k, const Args& a) {
  follow_device(k);
  write_position(k, a);
  return 0;
}

uint32_t gk_key_event(Kernel& k, const Args& a) {
  const auto key = k.take_key();
  if (!key) {
    k.machine().note_empty_poll();
    return 0;
  }
  k.machine().note_activity();
  const pc::FarPtr record = a.pointer(1);
  k.memory().write8(record, uint8_t(*key));            // ASCII
  k.memory().write8(record.plus(1), uint8_t(*key >> 8));  // scan code
  return 1;
}

uint32_t gk_flush_events(Kernel& k, const Args&) {
  while (k.take_key()) {
  }
  k.state().mouse.seen = k.machine().mouse().changes();
  return 0;
}

}  // namespace gk
