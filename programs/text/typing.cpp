// SPDX-License-Identifier: MIT
// Typing a character, erasing a cell, Space and Backspace.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/text/metrics.h"
#include "programs/text/text_mode.h"

namespace vellomatic {

using namespace metrics;

namespace {

constexpr int RIGHT_JUMP_X = 480;
constexpr int LEFT_JUMP_X = 160;
constexpr int JUMP_DOTS = 320;
constexpr int STROKED_RIGHT_EDGE = 638;
constexpr int16_t PATH_RIGHT = 0;
constexpr int16_t PATH_UP = 900;
constexpr int16_t PATH_LEFT = 1800;
constexpr int16_t PEN_ERASE = 3;
constexpr int16_t PEN_REPLACE = 0;

bool window_may_jump_right() {
  return text_settings.anchor == 0 && screen_window.window_col < WINDOW_COL_MAX - 1;
}

// The window jumps to the right border while the cursor keeps its place on
// the page. The jump's copies show the cursor again; it stays hidden while
// the character is drawn.
void jump_right() {
  text_x = int16_t(8 * screen_window.window_col + text_x - JUMP_DOTS);
  gk_move_to(text_x, text_y);
  jump_to_border(BorderSide::Right);
  hide_text_cursor();
}

void mapped_right_jump() {
  if (window_may_jump_right() && text_x > RIGHT_JUMP_X && text_settings.map_path == PATH_RIGHT)
    jump_right();
}

void stroked_right_jump() {
  if (window_may_jump_right() && text_x + W() > STROKED_RIGHT_EDGE) jump_right();
}

void erase_box(int left, int top, int right, int bottom) {
  KernelRect box;
  gk_set_rect(box, int16_t(left), int16_t(top), int16_t(right), int16_t(bottom));
  gk_erase_rect(box);
}

void prepare_mapped_char() {
  mapped_right_jump();
  set_mapped_attributes(large_elected());
  gk_set_text_mode(text_settings.map_write_mode);
  clip_to_text_area();
}

void prepare_stroked_char() {
  stroked_right_jump();
  gk_set_text_face(text_settings.stroke_style);
  gk_set_text_path(0);
  clip_to_text_area();
  if (text_settings.stroke_overlay == 1) {
    gk_set_text_path(int16_t(10 * text_settings.stroke_direction));
    gk_set_text_slant(int16_t(10 * text_settings.stroke_slant));
  } else {
    gk_set_text_path(0);
    gk_set_text_slant(0);
    // The cell the character will cover is cleared first. Clearing it can
    // jump the window, which moves the pen to the cell's far side, so the
    // pen goes back to the cursor before the character is drawn.
    text_x = int16_t(text_x + W());
    erase_cell();
    text_x = int16_t(text_x - W());
    gk_move_to(text_x, text_y);
    clip_to_text_area();
  }
}

void erase_mapped_cell() {
  mapped_right_jump();
  gk_set_text_mode(text_settings.map_write_mode);
  gk_move_to(text_x, text_y);
  clip_to_text_area();
  if (font_kind == ELECTED_MAP) {
    erase_box(text_x, text_y + text_settings.descent, text_x + text_settings.space_width,
              text_y - text_settings.ascent + 1);
    gk_set_text_path(large_elected() ? int16_t(0) : text_settings.map_path);
  } else {
    gk_set_text_path(text_settings.map_path);
    gk_draw_char(' ');
  }
  clip_to_screen();
}

void erase_stroked_cell() {
  stroked_right_jump();
  if (text_settings.stroke_overlay == 0) {
    gk_set_text_path(0);
    // A tall cell near the bottom would reach the status line: the erase
    // stays in the text area like the characters.
    const int quarter = H() / 4;
    clip_to_text_area();
    erase_box(text_x, text_y + quarter, text_x - W(), text_y + quarter - H());
    clip_to_screen();
  } else {
    gk_move_to(text_x, text_y);
    clip_to_text_area();
    gk_draw_char(' ');
    clip_to_screen();
    read_back_pen();
  }
}

// Steps back against the path and clears the cell there.
void fixed_back_space() {
  if (text_settings.anchor == 0 && text_x < LEFT_JUMP_X && text_settings.map_path == PATH_RIGHT &&
      screen_window.window_col > 0) {
    text_x = int16_t(text_x + 8 * screen_window.window_col);
    gk_move_to(text_x, text_y);
    jump_to_border(BorderSide::Left);
    hide_text_cursor();
  }
  switch (text_settings.map_path) {
    case PATH_RIGHT: step_left(); break;
    case PATH_UP: step_down(); break;
    case PATH_LEFT: step_right(); break;
    default: step_up(); break;
  }
  erase_cell();
}

// Erases the one dot column left of the cursor and moves one dot.
void dot_column_back_space(int top, int bottom, bool forward) {
  clip_to_text_area();
  gk_set_pen_mode(PEN_ERASE);
  gk_move_to(int16_t(text_x - 1), int16_t(top));
  gk_line_to(int16_t(text_x - 1), int16_t(bottom));
  gk_set_pen_mode(PEN_REPLACE);
  text_x = int16_t(forward ? text_x + 1 : text_x - 1);
  clip_to_screen();
  if (text_x < 0) text_x = 0;
}

}  // namespace

void set_mapped_attributes(bool plain) {
  if (plain) {
    gk_set_underline_gap(0);
    gk_set_underline(0);
    gk_set_text_face(0);
    gk_set_text_path(0);
    if (text_settings.map_style & STYLE_PROPORTIONAL) gk_set_text_face(FACE_PROPORTIONAL);
  } else {
    gk_set_underline_gap(text_settings.under_gap);
    gk_set_underline(text_settings.underline);
    gk_set_text_face(text_settings.map_style);
    gk_set_text_path(text_settings.map_path);
  }
}

void jump_to_border(BorderSide side) {
  shift_window(screen_window.window_row,
               side == BorderSide::Right ? int16_t(WINDOW_COL_MAX) : int16_t(0));
}

void read_back_pen() {
  const int16_t old_x = text_x;
  const int16_t old_y = text_y;
  int16_t x = 0, y = 0;
  gk_get_pen(x, y);
  text_x = x >= 0 && x <= 639 ? x : old_x;
  text_y = y >= 0 && y <= 184 ? y : old_y;
}

void type_char(uint8_t c) {
  gk_move_to(text_x, text_y);
  hide_text_cursor();
  if (mapped())
    prepare_mapped_char();
  else
    prepare_stroked_char();
  gk_draw_char(c);
  read_back_pen();
  clip_to_screen();
  show_text_cursor();
}

void erase_cell() {
  if (mapped())
    erase_mapped_cell();
  else
    erase_stroked_cell();
}

void type_space() {
  erase_cell();
  if (!mapped()) return;
  switch (text_settings.map_path) {
    case PATH_RIGHT:
      if (font_kind == DEFAULT_MAP)
        step_right();
      else if (text_x + text_settings.space_width <= RIGHT_LIMIT)
        text_x = int16_t(text_x + text_settings.space_width);
      break;
    case PATH_UP: step_up(); break;
    case PATH_LEFT: step_left(); break;
    default: step_down(); break;
  }
}

void back_space(bool forward) {
  gk_set_text_face(0);
  hide_text_cursor();
  const bool fixed = font_kind == DEFAULT_MAP ||
                     (font_kind == ELECTED_MAP && text_settings.map_proportional == 0);
  if (fixed) {
    fixed_back_space();
  } else if (font_kind == ELECTED_MAP) {
    if (text_settings.map_path == PATH_RIGHT)
      dot_column_back_space(text_y + text_settings.descent, text_y - text_settings.ascent + 1,
                            forward);
  } else if (text_settings.stroke_direction == 0) {
    dot_column_back_space(text_y + lead(H()), text_y - (6 * H()) / 8, forward);
  }
  show_text_cursor();
}

}  // namespace vellomatic
