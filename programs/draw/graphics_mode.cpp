// SPDX-License-Identifier: MIT
#include "programs/draw/graphics_mode.h"

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/draw/graphics_menus.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/putty_tool.h"
#include "programs/draw/spline_tool.h"
#include "programs/draw/stamp_tool.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_table.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

// Runs the graphics mode as a loop over one command code: a code with a row in the tool table runs
// that tool, F2 opens the menus, F1 ends the loop, and another key is dispatched before the tool
// to resume starts again. Tools and menus answer the code for the next turn. The drawing
// attributes and cursor position are globals shared with the tools and outlast the mode until a
// reset.
GraphicsState graphics_state;
int16_t cursor_x = 100;
int16_t cursor_y = 100;

namespace {

constexpr int16_t START_X = 100;
constexpr int16_t START_Y = 100;

void enter_graphics_mode() {
  gk_set_mouse_type(mouse_code(program_state.mouse_choice));
  gk_set_mouse_ratio(24, 16);
  gk_set_cursor_limits(0, 0, 639, 199);
  gk_enable_mouse(1);
  gk_hide_cursor();
  set_system_text();
  draw_status_line();
  gk_pen_normal();
  gk_set_cursor_style(CURSOR_DRAWING);
  // Moves the kernel's cursor but not cursor_x and cursor_y; the pencil, which runs first, then
  // moves it to last_x, last_y.
  gk_move_cursor(START_X, START_Y);
  gk_show_cursor();
}

KeyCode run_tool(const ToolRow& row, KeyCode& resume) {
  show_tool_name(row.command);
  if (row.resumes) resume = row.command;
  // Through this member pointer the row stores its value in the shared state before the tool runs;
  // a null pointer changes nothing.
  if (row.style) graphics_state.*row.style = row.style_value;
  if (row.cursor_style != NO_CURSOR_CHANGE) gk_set_cursor_style(row.cursor_style);
  const KeyCode next = row.run();
  if (row.cursor_style != NO_CURSOR_CHANGE) gk_set_cursor_style(CURSOR_DRAWING);
  return next;
}

// F1: the screen becomes the UNDO copy and the text mode's attributes come
// back.
void back_to_text_mode() {
  save_screen();
  gk_set_text_face(text_settings.map_style);
  gk_set_text_mode(text_settings.map_write_mode);
  gk_set_text_path(0);
  gk_set_text_angle(0);
  gk_pen_normal();
}

void leave_graphics_mode() {
  gk_flush_events();
  gk_set_cursor_style(CURSOR_SQUARE);
  clip_to_screen();
}

}  // namespace

void set_system_text() {
  gk_set_font(buffers.default_map_font);
  gk_set_text_face(0);
  gk_set_text_mode(0);
  gk_set_text_path(0);
  gk_set_text_angle(0);
}

void clip_to_drawing_area() { clip_to_rows(187); }

// Takes an int so that a value too big for a screen word is clamped before it is narrowed: 40000
// gives 639, -5 gives 0.
int16_t clamp_screen_x(int x) { return int16_t(std::clamp(x, 0, 639)); }
int16_t clamp_screen_y(int y) { return int16_t(std::clamp(y, 0, 199)); }

void apply_pen_attributes() {
  gk_set_pen_size(graphics_state.pen_width, graphics_state.pen_height);
  gk_set_pen_mode(graphics_state.write_mode);
  gk_set_line_end(graphics_state.line_end_style);
  gk_set_line_dash(graphics_state.line_dash_style);
}

// The tool to resume is the pencil until a tool has run: a key that is not
// a command before then starts the pencil again.
void graphics_mode() {
  enter_graphics_mode();
  KeyCode command = CMD_PENCIL;
  KeyCode resume = CMD_PENCIL;
  for (;;) {
    if (const ToolRow* row = find_tool(command)) {
      command = run_tool(*row, resume);
    } else if (command == KEY_F2) {
      gk_set_cursor_style(CURSOR_ARROW);
      command = run_graphics_menus(resume);
      gk_set_cursor_style(CURSOR_DRAWING);
    } else if (command == KEY_F1) {
      back_to_text_mode();
      break;
    } else {
      dispatch_graphics_key(command);
      command = resume;
    }
  }
  leave_graphics_mode();
}

// The start point equals the defaults of last_x and last_y (100, 100), so the cursor and the last
// point agree after a reset.
void reset_graphics_mode() {
  graphics_state = GraphicsState{};
  cursor_x = START_X;
  cursor_y = START_Y;
  reset_graphics_menus();
  reset_stamp();
  reset_putty();
  reset_spline();
}

}  // namespace vellomatic
