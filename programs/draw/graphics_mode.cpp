#include "programs/draw/graphics_mode.h"

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/draw/graphics_state.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

GraphicsState graphics_state;
int16_t cursor_x = 100;
int16_t cursor_y = 100;

namespace {

constexpr int16_t CURSOR_DRAWING = 2;
constexpr int16_t CURSOR_SQUARE = 3;
constexpr int16_t PEN_INVERT = 2;
constexpr int16_t START_X = 100;
constexpr int16_t START_Y = 100;

constexpr const char* STATUS_TEXT =
    "F1-Text  F2-Graphics  F3-Screen  [                     ]  X Pos.=    Y Pos.=    ";

KernelRect clip_rect;

void clip_to(int16_t bottom) {
  gk_set_rect(clip_rect, 0, 0, 639, bottom);
  gk_clip_rect(clip_rect);
}

void enter_graphics_mode() {
  gk_set_mouse_type(mouse_code(mouse_choice));
  gk_set_mouse_ratio(24, 16);
  gk_set_cursor_limits(0, 0, 639, 199);
  gk_enable_mouse(1);
  gk_hide_cursor();
  set_system_text();
  draw_status_line();
  gk_pen_normal();
  gk_set_cursor_style(CURSOR_DRAWING);
  gk_move_cursor(START_X, START_Y);
  gk_show_cursor();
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

void clip_to_drawing_area() { clip_to(187); }

void draw_status_line() {
  gk_hide_cursor();
  clip_to_screen();
  gk_pen_normal();
  gk_move_to(0, 198);
  gk_draw_string(STATUS_TEXT);
  gk_move_to(0, 188);
  gk_line_to(639, 188);
  clip_to_drawing_area();
  gk_show_cursor();
  gk_set_pen_mode(PEN_INVERT);
}

void clear_status_line() {
  gk_hide_cursor();
  clip_to_screen();
  KernelRect status;
  gk_set_rect(status, 0, 188, 639, 199);
  gk_erase_rect(status);
  gk_show_cursor();
}

// The tools and menus of the mode are not built yet: every key but F1 is
// read and left alone.
void dispatch_graphics_key(KeyCode) {}

void graphics_mode() {
  enter_graphics_mode();
  for (KeyCode key = read_key(); key != KEY_F1; key = read_key()) dispatch_graphics_key(key);
  back_to_text_mode();
  leave_graphics_mode();
}

void reset_graphics_mode() {
  graphics_state = GraphicsState{};
  cursor_x = START_X;
  cursor_y = START_Y;
  clip_rect = KernelRect{};
}

}  // namespace vellomatic
