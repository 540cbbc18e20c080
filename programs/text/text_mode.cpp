// SPDX-License-Identifier: MIT
// The text mode's loop and its key table.

#include "programs/text/text_mode.h"

#include <array>

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/keys.h"
#include "programs/core/program.h"
#include "programs/core/buffers.h"
#include "programs/files/disk_menus.h"
#include "programs/files/disk_state.h"
#include "programs/files/run_file_command.h"
#include "programs/print/print_menu.h"
#include "programs/print/print_preview.h"
#include "programs/text/fonts/map_font_options.h"
#include "programs/text/fonts/stroke_font_options.h"
#include "programs/text/text_settings.h"
#include "programs/transform/shifts_menu.h"

namespace vellomatic {

namespace {

// Reads one key at a time and turns it into a handler call or a drawn character, until a handler
// sets program_state.mode_request. Each key code is looked up in one constant table. A code found
// there runs its handler, with the text cursor hidden around the handlers that ask for it; a code
// not found is typed. The small wrappers ahead of the table add what a handler needs around a menu
// or command, such as saving the screen, updating the page or restoring the font.
constexpr int16_t CURSOR_TYPING = 2;

// The two values of the loop: the last key read and the character to draw.
struct TextModeKeys {
  KeyCode last_key = 0;
  uint8_t pending_char = 0;
};

TextModeKeys keys;

// For fixed-pitch fonts back_space ignores its forward argument and steps back a whole cell, so
// Ctrl/Right would move the wrong way. This test admits stroked text and proportional elected text
// on path 0, which back_space treats by single dot columns.
bool ctrl_arrows_erase() {
  return font_kind == STROKED || (font_kind == ELECTED_MAP &&
                                  text_settings.map_proportional == MAP_PROPORTIONAL &&
                                  text_settings.map_path == 0);
}

void ctrl_left() {
  if (ctrl_arrows_erase()) back_space(false);
}

void ctrl_right() {
  if (ctrl_arrows_erase()) back_space(true);
}

// Bound to Esc. Without a row in the table the key would fall through to type_char and draw a
// glyph.
void nothing() {}
void ask_for_graphics() { program_state.mode_request = MODE_TO_GRAPHICS; }

void shift_menu_then_flush() {
  run_shifts_menu();
  gk_flush_events();
}

void print_menu_then_flush() {
  print_menu();
  gk_flush_events();
}

void direct_command_box() {
  save_screen();
  show_direct_commands();
  restore_screen();
}

void help_box() {
  save_screen();
  show_text_help();
  restore_screen();
}

void erase_options() {
  hide_text_cursor();
  eraser_menu();
  show_text_cursor();
}

// Shift/F1..Shift/F8 run a disk command with the font kind kept aside and
// the page brought up to date first.
template <void (*Command)()>
void direct_disk_command() {
  // The kind is kept in disk_state, not in a local, so a command that writes kept_font_kind
  // decides which font comes back.
  disk_state.kept_font_kind = font_kind;
  screen_to_page();
  Command();
  keys.pending_char = 0;
  font_kind = disk_state.kept_font_kind;
  // Must follow the line that restores font_kind, because the cell metrics are reloaded for the
  // font that is current.
  select_current_font();
}

// The member and its value are template arguments, so each instance is a plain function without
// parameters that fits the table. Shift/F3, for example, stores 2 in load_kind and then calls
// run_load.
template <int16_t DiskState::*Choice, int16_t Value, void (*Run)()>
void choose_and_run() {
  disk_state.*Choice = Value;
  Run();
}

// Copies the screen into the page first, so that the preview or printer box starts from a page
// that includes the latest typing.
template <void (*Box)()>
void page_then_box() {
  screen_to_page();
  Box();
}

// How a handler meets the cursor: the handlers that move it are bracketed
// by hiding and showing it.
enum class Cursor { Left, Bracketed };

struct KeyBinding {
  KeyCode key;
  // Takes no arguments, so back_space, which has a defaulted parameter, needs a lambda in its row.
  void (*handler)();
  Cursor cursor;
};

constexpr auto B = Cursor::Bracketed;
constexpr auto L = Cursor::Left;

// The first matching row wins, so a second row for the same code would never run. Rows marked L
// get no bracketing here; back_space, for one, hides and shows the cursor itself.
const KeyBinding KEY_TABLE[] = {
    // Characters and editing keys.
    {KEY_SPACE, type_space, B},
    {KEY_BACKSPACE, [] { back_space(false); }, L},
    {KEY_ENTER, new_line, B},
    {KEY_TAB, tab_right, B},
    {KEY_SHIFT_TAB, tab_left, B},
    {KEY_CTRL_LEFT, ctrl_left, L},
    {KEY_CTRL_RIGHT, ctrl_right, L},
    {KEY_ESC, nothing, L},
    // Cursor keys.
    {KEY_RIGHT, cursor_right, B},
    {KEY_LEFT, cursor_left, B},
    {KEY_UP, cursor_up, B},
    {KEY_DOWN, cursor_down, B},
    {KEY_SHIFT_RIGHT, dot_right, B},
    {KEY_SHIFT_LEFT, dot_left, B},
    {KEY_SHIFT_UP, dot_up, B},
    {KEY_SHIFT_DOWN, dot_down, B},
    {KEY_SHIFT_HOME, cursor_upper_left, B},
    {KEY_SHIFT_END, cursor_lower_left, B},
    {KEY_ALT_F5, cursor_alignment, L},
    {KEY_ALT_F6, toggle_anchor, L},
    {KEY_ALT_F7, toggle_margin, L},
    // Window keys.
    {KEY_ALT_U, shift_page_up_one, L},
    {KEY_ALT_D, shift_page_down_one, L},
    {KEY_ALT_R, shift_page_right_one, L},
    {KEY_ALT_L, shift_page_left_one, L},
    {KEY_PGUP, shift_section_up, L},
    {KEY_PGDN, shift_section_down, L},
    {KEY_HOME, shift_left_border, L},
    {KEY_END, shift_right_border, L},
    {KEY_ALT_F9, save_screen, L},
    {KEY_ALT_F10, restore_screen, L},
    // Font keys.
    {KEY_ALT_F1, choose_default_map_font, L},
    {KEY_ALT_F2, choose_stroked_font, L},
    {KEY_ALT_F3, choose_elected_map_font, L},
    // Function keys and boxes.
    {KEY_F1, ask_for_graphics, L},
    {KEY_F2, map_font_options, L},
    {KEY_F3, stroke_font_options, L},
    {KEY_F4, disk_menu, L},
    {KEY_F5, shift_menu_then_flush, L},
    {KEY_F6, print_menu_then_flush, L},
    {KEY_F9, direct_command_box, L},
    {KEY_F10, help_box, L},
    {KEY_SHIFT_F1, direct_disk_command<choose_and_run<&DiskState::minidos_choice, 5, run_minidos>>,
     L},
    {KEY_SHIFT_F2, direct_disk_command<choose_and_run<&DiskState::load_kind, 1, run_load>>, L},
    {KEY_SHIFT_F3, direct_disk_command<choose_and_run<&DiskState::load_kind, 2, run_load>>, L},
    {KEY_SHIFT_F4, direct_disk_command<choose_and_run<&DiskState::load_kind, 3, run_load>>, L},
    {KEY_SHIFT_F5, direct_disk_command<choose_and_run<&DiskState::load_kind, 4, run_load>>, L},
    {KEY_SHIFT_F6, direct_disk_command<choose_and_run<&DiskState::save_kind, 1, run_save>>, L},
    {KEY_SHIFT_F7, direct_disk_command<choose_and_run<&DiskState::save_kind, 2, run_save>>, L},
    {KEY_SHIFT_F8, direct_disk_command<choose_and_run<&DiskState::save_kind, 3, run_save>>, L},
    {KEY_SHIFT_F9, page_then_box<print_preview>, L},
    {KEY_SHIFT_F10, page_then_box<printer_selection>, L},
    {KEY_CTRL_PRTSC, print_screen_key, L},
    {KEY_CTRL_HOME, erase_options, L},
    {KEY_CTRL_END, confirm_exit, L},
};

const KeyBinding* find_binding(KeyCode key) {
  for (const KeyBinding& binding : KEY_TABLE)
    if (binding.key == key) return &binding;
  // Null is a normal result: it tells dispatch_text_key to type the key.
  return nullptr;
}

}  // namespace

void map_font_options() { map_font_options_box(); }
void stroke_font_options() { stroke_font_options_box(); }

void draw_text_status_line() {
  // Clears the request that ended the previous run; otherwise the loop in run_text_mode would stop
  // before reading a key.
  program_state.mode_request = 0;
  hide_text_cursor();
  gk_move_to(0, 188);
  gk_line_to(639, 188);
  gk_move_to(0, 198);
  // Typing leaves its own font, mode, path and face set, so the status line sets plain ones before
  // drawing.
  gk_set_font(buffers.default_map_font);
  gk_set_text_mode(0);
  gk_set_text_path(0);
  gk_set_text_face(0);
  gk_draw_string(
      "F1-Graphics   F2-Bit Font   F3-Stroked Font   F4-Disk I/O   F5-Shift   F6-Print");
  gk_set_cursor_style(CURSOR_TYPING);
  show_text_cursor();
  // Puts back the user's font after the default font used for the status line.
  select_current_font();
}

void dispatch_text_key(KeyCode key) {
  keys.last_key = key;
  const KeyBinding* binding = find_binding(key);
  if (!binding) {
    keys.pending_char = key_char(key);
    // type_char hides and shows the cursor itself, so this path needs no bracketing.
    type_char(keys.pending_char);
    return;
  }
  if (binding->cursor == Cursor::Bracketed) hide_text_cursor();
  binding->handler();
  if (binding->cursor == Cursor::Bracketed) show_text_cursor();
}

// The request is tested only between keys, so a handler that sets it still runs to its end, and no
// further key is read.
void run_text_mode() {
  draw_text_status_line();
  while (program_state.mode_request == 0) dispatch_text_key(read_key());
}

// Resets just the loop's two values; the settings, cursor and font kind have their own
// reset_text_settings.
void reset_text_mode() { keys = TextModeKeys{}; }

}  // namespace vellomatic
