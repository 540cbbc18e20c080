// SPDX-License-Identifier: MIT
#include "programs/draw/tool_input.h"

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"

namespace vellomatic {

namespace {

// Merges mouse and keyboard into one stream of events for the drawing tools. poll_tool_input makes
// a single pass that may move the caller's point and reports a table key as if it were a mouse
// button. next_tool_event repeats that pass on the shared cursor until something happens, then
// runs the status line and clamps the point; leave_tool_at_cursor stores the final point.
struct KeyMove {
  KeyCode key;
  int8_t dx;
  int8_t dy;
  MouseButtons value;
};

constexpr KeyMove TOOL_KEYS[] = {
    {0x4B00, -1, 0, KEY_MOVED},  {0x4D00, 1, 0, KEY_MOVED},   // Left, Right
    {0x4800, 0, -1, KEY_MOVED},  {0x5000, 0, 1, KEY_MOVED},   // Up, Down
    {0x4700, -10, 0, KEY_MOVED}, {0x4F00, 10, 0, KEY_MOVED},  // Home, End
    {0x4900, 0, -10, KEY_MOVED}, {0x5100, 0, 10, KEY_MOVED},  // PgUp, PgDn
    {0x4B34, -1, 0, MOUSE_LEFT}, {0x4D36, 1, 0, MOUSE_LEFT},  // shifted: draw
    {0x4838, 0, -1, MOUSE_LEFT}, {0x5032, 0, 1, MOUSE_LEFT},
    {0x4737, -10, 0, MOUSE_LEFT}, {0x4F31, 10, 0, MOUSE_LEFT},
    {0x4939, 0, -10, MOUSE_LEFT}, {0x5133, 0, 10, MOUSE_LEFT},
    {0x5200, 0, 0, MOUSE_LEFT},   // Ins
    {0x5300, 0, 0, MOUSE_RIGHT},  // Del
};
// plain_cursor_key looks only at this many rows from the top of TOOL_KEYS, so the unshifted cursor
// keys must stay first.
constexpr int PLAIN_CURSOR_KEYS = 8;

const KeyMove* find_key(KeyCode key) {
  for (const KeyMove& k : TOOL_KEYS)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace

ToolInput poll_tool_input(int16_t& x, int16_t& y) {
  ToolInput in;
  show_position(x, y);
  gk_read_mouse(x, y, in.buttons);
  in.mouse_x = x;
  in.mouse_y = y;
  KeyEventRecord event;
  if (!gk_key_event(event)) return in;
  in.key = event.key_code();
  const KeyMove* move = find_key(in.key);
  if (!move) {
    in.ends = true;
    return in;
  }
  // The sum is not clamped here: Home at x = 5 gives -5, and the caller has to bring the point
  // back on the screen.
  x = int16_t(x + move->dx);
  y = int16_t(y + move->dy);
  in.buttons = move->value;
  return in;
}

ToolEvent next_tool_event(StatusButton& lit, int16_t status_row) {
  ToolEvent ev;
  do {
    ev.in = poll_tool_input(cursor_x, cursor_y);
  } while (!ev.in.ends && ev.in.nothing_new());
  if (ev.in.ends) ev.ending = ev.in.key;
  gk_move_cursor(cursor_x, cursor_y);
  // Skipped when a key already ends the tool, so that key is not replaced. The buttons may come
  // from the key table, so Ins over a field acts as a left click.
  if (!ev.ending) ev.ending = follow_status_line(lit, cursor_x, cursor_y, ev.in.buttons, status_row);
  cursor_x = clamp_screen_x(cursor_x);
  cursor_y = clamp_screen_y(cursor_y);
  return ev;
}

KeyCode leave_tool_at_cursor(KeyCode ending) {
  graphics_state.last_x = cursor_x;
  graphics_state.last_y = cursor_y;
  gk_set_pen_mode(N_REPLACE);
  return ending;
}

bool plain_cursor_key(KeyCode key) {
  for (int i = 0; i < PLAIN_CURSOR_KEYS; ++i)
    if (TOOL_KEYS[i].key == key) return true;
  return false;
}

}  // namespace vellomatic
