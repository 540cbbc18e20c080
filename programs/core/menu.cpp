// SPDX-License-Identifier: MIT
#include "programs/core/menu.h"

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/print/print_jobs.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

KernelRect menu_rect;

namespace {

constexpr uint8_t BIOS_KEYBOARD = 0x16;
constexpr uint8_t KEYBOARD_READ = 0x00;
constexpr int CURSOR_DX = 4;
constexpr int CURSOR_DY = 2;

// Byte offsets of the four header bytes of a bit-mapped font image.
constexpr uint32_t FONT_CELL_WIDTH = 86;
constexpr uint32_t FONT_CELL_HEIGHT = 88;
constexpr uint32_t FONT_ASCENT = 92;
constexpr uint32_t FONT_DESCENT = 94;

// What a box puts back when it closes. enter_menu and enter_dialog share the
// font-kind slot; the Shifter keeps slots of its own.
struct SavedBoxState {
  FontKind font_kind = DEFAULT_MAP;
  int16_t text_x = TEXT_X_START;
  int16_t text_y = TEXT_Y_START;
};

// The boxes' own records: what enter_menu, enter_dialog and the Shifter
// keep, and whether a menu box is up.
struct BoxState {
  SavedBoxState menu_saved;
  SavedBoxState shifter_saved;
  bool box_open = false;
};

BoxState boxes;

// Font header bytes are read as signed values, so FFh becomes -1.
int8_t font_byte(pc::FarPtr font, uint32_t offset) {
  return int8_t(pc_memory().read8(font.linear() + offset));
}

}  // namespace

// Blocks until a key is pressed; the result is the whole of AX, for example 3B00h for F1.
KeyCode read_key() {
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.set_ah(KEYBOARD_READ);
  cpu.int_call(BIOS_KEYBOARD);
  return cpu.regs.ax;
}

void hide_text_cursor() { gk_hide_cursor(); }

void show_text_cursor() {
  gk_move_cursor(int16_t(text_x + CURSOR_DX), int16_t(text_y + CURSOR_DY));
  gk_show_cursor();
}

void clip_to_rows(int16_t bottom) {
  KernelRect clip;
  gk_set_rect(clip, 0, 0, 639, bottom);
  gk_clip_rect(clip);
}

void clip_to_text_area() { clip_to_rows(186); }
void clip_to_screen() { clip_to_rows(199); }

void reset_text_attributes() {
  gk_set_font(buffers.default_map_font);
  gk_set_underline_gap(0);
  gk_set_underline(0);
  gk_set_text_face(0);
  gk_set_text_mode(0);
  gk_set_text_path(0);
  gk_set_text_angle(0);
}

// For a bit-mapped font the cell size, ascent and descent are taken from the font image, so that
// text_settings matches the font in use. The stroked font returns early and leaves those four
// values as they were.
void select_current_font() {
  if (font_kind == STROKED) {
    gk_set_font(buffers.stroked_font);
    return;
  }
  const pc::FarPtr font =
      font_kind == ELECTED_MAP ? buffers.elected_map_font : buffers.default_map_font;
  text_settings.cell_height = font_byte(font, FONT_CELL_HEIGHT);
  text_settings.cell_width = font_byte(font, FONT_CELL_WIDTH);
  text_settings.ascent = font_byte(font, FONT_ASCENT);
  text_settings.descent = font_byte(font, FONT_DESCENT);
  gk_set_font(font);
}

// Reads font_kind, text_x and text_y, so a caller that restores them must do so before this call.
void apply_text_attributes() {
  select_current_font();
  gk_set_underline_gap(text_settings.under_gap);
  gk_set_underline(text_settings.underline);
  gk_set_text_mode(text_settings.map_write_mode);
  gk_set_text_face(text_settings.map_style);
  gk_set_text_path(0);
  gk_set_text_angle(0);
  gk_pen_normal();
  show_text_cursor();
}

void enter_menu() {
  hide_text_cursor();
  boxes.menu_saved.font_kind = font_kind;
  reset_text_attributes();
  boxes.menu_saved.text_x = text_x;
  boxes.menu_saved.text_y = text_y;
  save_screen();
  gk_erase_rect(menu_rect);
  gk_set_pen_size(1, 1);
  gk_set_pen_value(1);
  boxes.box_open = true;
}

bool menu_box_open() { return boxes.box_open; }

void leave_menu() {
  boxes.box_open = false;
  restore_screen();
  text_x = boxes.menu_saved.text_x;
  text_y = boxes.menu_saved.text_y;
  font_kind = boxes.menu_saved.font_kind;
  apply_text_attributes();
}

void enter_dialog() {
  boxes.menu_saved.font_kind = font_kind;
  reset_text_attributes();
}

void leave_dialog() {
  font_kind = boxes.menu_saved.font_kind;
  select_current_font();
  apply_text_attributes();
}

void enter_shifter_dialog() {
  boxes.shifter_saved.font_kind = font_kind;
  reset_text_attributes();
  boxes.shifter_saved.text_x = text_x;
  boxes.shifter_saved.text_y = text_y;
  gk_set_pen_size(1, 1);
  gk_set_pen_value(1);
}

void leave_shifter_dialog() {
  text_x = boxes.shifter_saved.text_x;
  text_y = boxes.shifter_saved.text_y;
  font_kind = boxes.shifter_saved.font_kind;
  apply_text_attributes();
}

// Takes the row first, the reverse of draw_text_at_cell: row 6, column 29 is the point (232, 48).
void mark_choice(int row, int column) {
  gk_move_to(int16_t(CELL_W * column), int16_t(CELL_H * row));
  gk_draw_char('>');
}

void clear_choice(int row, int column) {
  gk_move_to(int16_t(CELL_W * column), int16_t(CELL_H * row));
  gk_draw_char(' ');
}

void draw_text_at_cell(int column, int row, std::string_view text) {
  gk_move_to(int16_t(CELL_W * column), int16_t(CELL_H * row));
  gk_draw_string(text);
}

void open_framed_menu(int left, int top, int right, int bottom) {
  // menu_rect must be set before enter_menu, which erases that area, and the frame drawn after it,
  // or the erase would wipe the frame.
  gk_set_rect(menu_rect, int16_t(left), int16_t(top), int16_t(right), int16_t(bottom));
  enter_menu();
  gk_frame_rect(menu_rect);
}

void print_screen_key() { print_screen(false); }

KeyCode wait_for_key(std::initializer_list<KeyCode> accepted) {
  for (;;) {
    const KeyCode key = read_key();
    // Printing does not end the pass: if Ctrl/PrtSc is itself in `accepted`, it prints and is then
    // returned as well. With an empty list the loop never ends.
    if (key == KEY_CTRL_PRTSC) print_screen_key();
    for (KeyCode wanted : accepted)
      if (key == wanted) return key;
  }
}

void reset_menu_state() {
  menu_rect = KernelRect{};
  boxes = BoxState{};
}

}  // namespace vellomatic
