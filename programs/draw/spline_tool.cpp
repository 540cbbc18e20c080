// SPDX-License-Identifier: MIT
#include "programs/draw/spline_tool.h"

#include <algorithm>

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tracking_loop.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

SplineState spline_state;

namespace {

constexpr int16_t PEN_INVERT = 2;
constexpr int16_t VERTICAL_STEP = 4;
constexpr int16_t RIGHTMOST = 638;
constexpr int16_t LOWEST = 198;

enum Direction : int16_t { NO_DIRECTION = 0, RIGHTWARDS = 1, LEFTWARDS = 4 };

enum class SplineAction { None, Move, Place, Finish, Repeat, Restart, End };

// What a key does in the spline tool, and how it moves the cursor: by
// (dx, dy) dots and by `steps` times spline_step across. `free_only` keys
// act only before the first point is placed; `place` is the direction a
// function key gives the curve.
struct SplineKey {
  KeyCode key;
  int16_t dx, dy, steps;
  SplineAction action;
  bool free_only;
  Direction place;
};

constexpr SplineKey SPLINE_KEYS[] = {
    {KEY_SPACE, 0, 0, 0, SplineAction::Restart, false, NO_DIRECTION},
    {KEY_F5, 0, 0, 0, SplineAction::Place, false, LEFTWARDS},
    {KEY_F6, 0, 0, 0, SplineAction::Place, false, RIGHTWARDS},
    {0x5300, 0, 0, 0, SplineAction::Finish, false, NO_DIRECTION},  // Del
    {KEY_F9, 0, 0, 0, SplineAction::Repeat, true, NO_DIRECTION},
    {KEY_UP, 0, -VERTICAL_STEP, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_F7, 0, -VERTICAL_STEP, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_DOWN, 0, VERTICAL_STEP, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_F8, 0, VERTICAL_STEP, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_SHIFT_UP, 0, -1, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_SHIFT_DOWN, 0, 1, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_SHIFT_LEFT, -1, 0, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_SHIFT_RIGHT, 1, 0, 0, SplineAction::Move, false, NO_DIRECTION},
    {KEY_LEFT, 0, 0, -1, SplineAction::Move, true, NO_DIRECTION},
    {KEY_RIGHT, 0, 0, 1, SplineAction::Move, true, NO_DIRECTION},
    {KEY_HOME, -VERTICAL_STEP, -VERTICAL_STEP, 0, SplineAction::Move, true, NO_DIRECTION},
    {KEY_PGUP, VERTICAL_STEP, -VERTICAL_STEP, 0, SplineAction::Move, true, NO_DIRECTION},
    {KEY_END, -VERTICAL_STEP, VERTICAL_STEP, 0, SplineAction::Move, true, NO_DIRECTION},
    {KEY_PGDN, VERTICAL_STEP, VERTICAL_STEP, 0, SplineAction::Move, true, NO_DIRECTION},
    {0x5200, 0, 0, 0, SplineAction::None, false, NO_DIRECTION},  // Ins
};

const SplineKey* find_spline_key(KeyCode key) {
  for (const SplineKey& k : SPLINE_KEYS)
    if (k.key == key) return &k;
  return nullptr;
}

// The curve being placed: its points are spline_points; `marked` tells
// whether their dots are on the screen (the points of an F9 repeat never
// are).
struct SplineCurve {
  Direction direction = NO_DIRECTION;
  bool marked = false;
};

// Every placed point's dot plotted again in N Invert, which takes it away.
void unmark_points(SplineCurve& curve) {
  const SplinePoints& placed = spline_state.spline_points;
  if (curve.marked)
    for (int k = 0; k < placed.count; ++k)
      gk_plot(placed.points[size_t(k)].x, placed.points[size_t(k)].y);
  curve.marked = false;
}

void forget_points(SplineCurve& curve) {
  unmark_points(curve);
  spline_state.spline_points.count = 0;
  curve.direction = NO_DIRECTION;
}

// A point at the cursor, marked by a dot; the cursor then moves on by one
// step in the curve's direction (leftwards while it has none). Past
// SPLINE_MAX_POINTS a placement is refused.
void place_point(SplineCurve& curve) {
  SplinePoints& placed = spline_state.spline_points;
  if (placed.count >= SPLINE_MAX_POINTS) return;
  show_tool_name(NAME_FILL_RESTART);
  gk_hide_cursor();
  placed.points[size_t(placed.count++)] = KernelPoint{cursor_x, cursor_y};
  curve.marked = true;
  gk_plot(cursor_x, cursor_y);
  const int16_t step = graphics_state.spline_step;
  if (curve.direction == RIGHTWARDS)
    cursor_x = int16_t(std::min(cursor_x + step, int(RIGHTMOST)));
  else
    cursor_x = int16_t(std::max(cursor_x - step, 0));
  gk_move_cursor(cursor_x, cursor_y);
  gk_show_cursor();
}

// The curve through the points, with the user's pen; fewer than 3 points
// show "Bad Spline Data". A drawn curve passes through its points' marks,
// which stay; a curve refused for unequal steps shows nothing, and its
// marks go as well, so that no stray dots are left. Either way the points
// become the last curve and are dropped.
void finish_curve(SplineCurve& curve) {
  bool drawn = false;
  if (spline_state.spline_points.count < 3) {
    show_tool_name(NAME_BAD_SPLINE);
    gk_hide_cursor();
  } else {
    show_tool_name(CMD_SPLINE);
    gk_hide_cursor();
    apply_pen_attributes();
    drawn = draw_spline() != 0;
  }
  gk_pen_normal();
  gk_set_pen_mode(PEN_INVERT);
  if (drawn) curve.marked = false;
  spline_state.last_spline = spline_state.spline_points;
  forget_points(curve);
  gk_show_cursor();
}

// F9: the last curve again, moved so that its first point lies at the
// cursor.
void repeat_last_curve(SplineCurve& curve) {
  spline_state.spline_points = spline_state.last_spline;
  const KernelPoint first = spline_state.last_spline.points[0];
  for (int k = 0; k < spline_state.spline_points.count; ++k) {
    KernelPoint& p = spline_state.spline_points.points[size_t(k)];
    p.x = int16_t(p.x - first.x + cursor_x);
    p.y = int16_t(p.y - first.y + cursor_y);
  }
  curve.marked = false;
  finish_curve(curve);
}

// Negative coordinates become 0; past the right or bottom edge the cursor
// stops one dot inside.
void keep_on_screen() {
  if (cursor_x < 0) cursor_x = 0;
  if (cursor_y < 0) cursor_y = 0;
  if (cursor_x > 639) cursor_x = RIGHTMOST;
  if (cursor_y > 199) cursor_y = LOWEST;
}

// The action of one input event, with the cursor moved as the key says;
// F5 and F6 also give the curve its direction.
SplineAction spline_action(const ToolInput& in, SplineCurve& curve) {
  cursor_x = in.mouse_x;
  cursor_y = in.mouse_y;
  if (in.key == 0) {
    if (in.nothing_new()) return SplineAction::None;
    if (in.buttons == MOUSE_LEFT) return SplineAction::Place;
    if (in.buttons == MOUSE_RIGHT) return SplineAction::Finish;
    return SplineAction::Move;
  }
  const SplineKey* k = find_spline_key(in.key);
  if (!k) return SplineAction::End;
  const bool free = spline_state.spline_points.count == 0;
  if (k->free_only && !free) return SplineAction::None;
  if (k->place != NO_DIRECTION && curve.direction != NO_DIRECTION && curve.direction != k->place)
    return SplineAction::None;
  if (k->place != NO_DIRECTION) curve.direction = k->place;
  cursor_x = int16_t(cursor_x + k->dx + k->steps * graphics_state.spline_step);
  cursor_y = int16_t(cursor_y + k->dy);
  return k->action;
}

void run_spline_action(SplineAction action, SplineCurve& curve) {
  switch (action) {
    case SplineAction::Place: place_point(curve); break;
    case SplineAction::Finish: finish_curve(curve); break;
    case SplineAction::Repeat: repeat_last_curve(curve); break;
    case SplineAction::Restart:
      gk_hide_cursor();
      forget_points(curve);
      gk_show_cursor();
      break;
    default: break;
  }
}

}  // namespace

KeyCode spline_tool() {
  SplineCurve curve;
  spline_state.spline_points.count = 0;
  begin_tracking();
  StatusButton lit = NONE;
  KeyCode ending = 0;
  for (;;) {
    const ToolInput in = poll_tool_input(cursor_x, cursor_y);
    const SplineAction action = spline_action(in, curve);
    if (action == SplineAction::None) continue;
    if (action == SplineAction::End) {
      ending = in.key;
      break;
    }
    keep_on_screen();
    gk_move_cursor(cursor_x, cursor_y);
    ending = follow_status_line(lit, cursor_x, cursor_y, in.key ? MOUSE_NONE : in.buttons);
    if (ending != 0) break;
    run_spline_action(action, curve);
  }

  graphics_state.last_x = cursor_x;
  graphics_state.last_y = cursor_y;
  gk_hide_cursor();
  forget_points(curve);
  gk_show_cursor();
  gk_set_pen_mode(0);
  return ending;
}

int16_t draw_spline() {
  SplineTrace trace;
  const int samples = spline_sample_count(graphics_state.pen_width);
  if (!trace_spline(spline_state.spline_points, samples, trace)) return 0;
  gk_plot(trace.dots[0].x, trace.dots[0].y);
  for (int k = 1; k < trace.count; ++k) gk_line_to(trace.dots[size_t(k)].x, trace.dots[size_t(k)].y);
  return 1;
}

void reset_spline() { spline_state = SplineState{}; }

}  // namespace vellomatic
