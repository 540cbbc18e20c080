// SPDX-License-Identifier: MIT
#pragma once
// Key input, the text cursor, clipping, the kernel's text attributes, and
// the steps that open and close a menu box without leaving a trace.
//
// A box: set menu_rect, enter_menu, frame it, draw its texts in 8 x 8 cells
// (cell (column, row) is the point (8 column, 8 row), text on its baseline),
// read keys with read_key, leave_menu. enter_menu saves the screen under the
// box into ScreenSave, which therefore also becomes the UNDO copy.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

inline constexpr int CELL_W = 8;
inline constexpr int CELL_H = 8;

// The outline of the box being shown.
extern KernelRect menu_rect;

// Waits for a key through the BIOS keyboard service (int 16h, AH = 0).
KeyCode read_key();

void hide_text_cursor();
void show_text_cursor();  // at (text_x + 4, text_y + 2)

// The kernel's clip rectangle over the whole width, rows 0..bottom.
void clip_to_rows(int16_t bottom);
void clip_to_text_area();  // (0,0)-(639,186): typing never reaches line 187
void clip_to_screen();     // (0,0)-(639,199)

void reset_text_attributes();
void select_current_font();
void apply_text_attributes();

void enter_menu();
void leave_menu();
// True from enter_menu to leave_menu: a box is up, the text cursor hidden
// and the kernel's text attributes those of the boxes.
bool menu_box_open();
void enter_dialog();
void leave_dialog();
void enter_shifter_dialog();
void leave_shifter_dialog();

// A '>' or a blank at cell (column, row): the mark of a chosen line.
void mark_choice(int row, int column);
void clear_choice(int row, int column);

// Draws `text` at cell (column, row) with the kernel's current attributes.
void draw_text_at_cell(int column, int row, std::string_view text);
// Sets menu_rect, opens the box and frames it.
void open_framed_menu(int left, int top, int right, int bottom);

// Ctrl/PrtSc in a key loop: prints the screen as shown and the loop goes on.
void print_screen_key();
// Reads keys until one of `accepted` and returns it; Ctrl/PrtSc prints the
// screen meanwhile and every other key is ignored.
KeyCode wait_for_key(std::initializer_list<KeyCode> accepted);

// The text mode's F10 box.
void show_text_help();

// Forgets the saved box state.
void reset_menu_state();

}  // namespace vellomatic
