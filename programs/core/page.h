// SPDX-License-Identifier: MIT
#pragma once
// The page, the screen window onto it, and the copies between the page, the
// screen and ScreenSave.
//
// The page is 960 x 696 dots, one bit per dot, 120 bytes a row, most
// significant bit leftmost, in one block of PC memory that crosses 64 KB
// boundaries. The screen shows 640 x 188 of it on CGA lines 0..187 (line y
// at offset 8192 * (y % 2) + 80 * (y / 2)); lines 188..199 hold the status
// line and are never copied. ScreenSave holds lines 0..187 in display order,
// 80 bytes a line; it is both the background under a menu box and the
// user's UNDO copy.

#include <cstdint>

namespace vellomatic {

inline constexpr int PAGE_ROW_BYTES = 120;
inline constexpr int PAGE_ROWS = 696;
inline constexpr int WINDOW_ROWS = 188;
inline constexpr int SCREEN_LINE_BYTES = 80;
inline constexpr int32_t WINDOW_ROW_MAX = 508;
inline constexpr int WINDOW_COL_MAX = 40;
inline constexpr int32_t SECTION_STOPS[] = {0, 130, 260, 388, 508};

struct ScreenWindow {
  int32_t window_row = 0;  // page row shown on screen line 0
  int16_t window_col = 0;  // page byte column shown at screen byte 0
};

extern ScreenWindow screen_window;

// The four copies. Each hides the kernel cursor first and shows it again at
// the text cursor afterwards, so the cursor never lands in a copy.
void save_screen();     // screen lines 0..187 -> ScreenSave
void restore_screen();  // ScreenSave -> screen lines 0..187
void page_to_screen();  // the page under the window -> screen lines 0..187
void screen_to_page();  // screen lines 0..187 -> the page under the window

void erase_screen();  // screen lines 0..187 cleared
void erase_page();    // every byte of the page cleared

// Moves the window: the page takes the screen, the window changes, the
// screen is redrawn from the page and becomes the UNDO copy.
void shift_window(int32_t new_row, int16_t new_col);

// The section stops of PgDn and PgUp.
int32_t section_below(int32_t window_row);
int32_t section_above(int32_t window_row);

// The window commands of the text mode.
void shift_page_up_one();     // Alt/U
void shift_page_down_one();   // Alt/D
void shift_page_left_one();   // Alt/L
void shift_page_right_one();  // Alt/R
void shift_section_down();    // PgDn
void shift_section_up();      // PgUp
void shift_left_border();     // Home
void shift_right_border();    // End

// The "Eraser Options" box.
void eraser_menu();

}  // namespace vellomatic
