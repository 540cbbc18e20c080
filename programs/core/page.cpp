// SPDX-License-Identifier: MIT
#include "programs/core/page.h"

#include <cstring>
#include <iterator>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"

namespace vellomatic {

// Moves the visible window of the page line by line between the page bitmap, the interlaced video
// memory and the linear ScreenSave. Small functions turn a line number into an address, and one
// template runs a pair of them over the window's lines. The screen holds the newest state of the
// window, so a move writes it back to the page before screen_window changes, because page_line
// reads that shared variable at every call.
ScreenWindow screen_window;

namespace {

constexpr uint32_t ODD_LINE_BANK = 0x2000;

uint32_t screen_line(int y) {
  return buffers.screen_memory.linear() + uint32_t(y & 1) * ODD_LINE_BANK +
         uint32_t(y >> 1) * SCREEN_LINE_BYTES;
}

uint32_t save_line(int y) { return buffers.screen_save.linear() + uint32_t(y) * SCREEN_LINE_BYTES; }

// Page rows are addressed linearly, so a window that straddles a 64 KB
// boundary of the page block is copied like any other.
uint32_t page_line(int y) {
  const uint32_t offset = uint32_t(screen_window.window_row + y) * PAGE_ROW_BYTES +
                          uint32_t(screen_window.window_col);
  return buffers.page_bitmap.linear() + offset;
}

void copy_line(uint32_t from, uint32_t to) {
  pc::Memory& memory = pc_memory();
  const auto source = memory.span(from, SCREEN_LINE_BYTES);
  const auto target = memory.span(to, SCREEN_LINE_BYTES);
  std::memmove(target.data(), source.data(), SCREEN_LINE_BYTES);
}

template <class From, class To>
void copy_window_lines(From from, To to) {
  hide_text_cursor();
  for (int y = 0; y < WINDOW_ROWS; ++y) copy_line(from(y), to(y));
  show_text_cursor();
}

// At an edge the target is already out of range, such as row -1; it is dropped here, and page,
// screen and UNDO copy stay untouched.
void step_window(int32_t new_row, int16_t new_col, bool allowed) {
  if (allowed) shift_window(new_row, new_col);
}

}  // namespace

void save_screen() { copy_window_lines(screen_line, save_line); }
void restore_screen() { copy_window_lines(save_line, screen_line); }
void page_to_screen() { copy_window_lines(page_line, screen_line); }
void screen_to_page() { copy_window_lines(screen_line, page_line); }

// The cursor lives in video memory, so it is taken off before the lines are
// cleared, as around the copies.
void erase_screen() {
  pc::Memory& memory = pc_memory();
  hide_text_cursor();
  for (int y = 0; y < WINDOW_ROWS; ++y) memory.fill(screen_line(y), SCREEN_LINE_BYTES, 0);
  show_text_cursor();
}

// The screen keeps its dots, so a screen_to_page after this writes them back into the cleared
// page.
void erase_page() { pc_memory().fill(buffers.page_bitmap.linear(), PAGE_BYTES, 0); }

void shift_window(int32_t new_row, int16_t new_col) {
  screen_to_page();
  screen_window.window_row = new_row;
  screen_window.window_col = new_col;
  page_to_screen();
  save_screen();
}

// The comparison is strict: 130 gives 260 and 300 gives 388. At 508 the answer is 508 again, so
// PgDn there still runs a full shift in place and renews the UNDO copy.
int32_t section_below(int32_t window_row) {
  for (int32_t stop : SECTION_STOPS)
    if (stop > window_row) return stop;
  return WINDOW_ROW_MAX;
}

int32_t section_above(int32_t window_row) {
  for (auto stop = std::rbegin(SECTION_STOPS); stop != std::rend(SECTION_STOPS); ++stop)
    if (*stop < window_row) return *stop;
  return 0;
}

void shift_page_up_one() {
  const ScreenWindow w = screen_window;
  step_window(w.window_row - 1, w.window_col, w.window_row > 0);
}

void shift_page_down_one() {
  const ScreenWindow w = screen_window;
  step_window(w.window_row + 1, w.window_col, w.window_row < WINDOW_ROW_MAX);
}

void shift_page_left_one() {
  const ScreenWindow w = screen_window;
  step_window(w.window_row, int16_t(w.window_col - 1), w.window_col > 0);
}

void shift_page_right_one() {
  const ScreenWindow w = screen_window;
  step_window(w.window_row, int16_t(w.window_col + 1), w.window_col < WINDOW_COL_MAX);
}

void shift_section_down() {
  shift_window(section_below(screen_window.window_row), screen_window.window_col);
}

void shift_section_up() {
  shift_window(section_above(screen_window.window_row), screen_window.window_col);
}

void shift_left_border() { shift_window(screen_window.window_row, 0); }
void shift_right_border() { shift_window(screen_window.window_row, WINDOW_COL_MAX); }

}  // namespace vellomatic
