// SPDX-License-Identifier: MIT
// The screen file, and the rows that screen and icon loads put into the
// page.

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/disk_state.h"
#include "programs/files/loads.h"
#include "programs/files/safe_save.h"

namespace vellomatic {

namespace {

// Converts between consecutive page rows and the file's split even and odd lines. A save gathers
// 200 page rows into the screen-save buffer and writes that buffer out. A load reads into the work
// buffer, moves the picture to the screen-save buffer, lays its lines back into the work buffer in
// page order and lets put_rows copy them into the page. Both buffers are overwritten on the way,
// so each path ends by redrawing from the page and saving the screen again.
constexpr FileBoxTitle SAVE_TITLE{34, "Save screen", "*.SCN"};
constexpr FileBoxTitle LOAD_TITLE{34, "Load screen", "*.SCN"};
constexpr int LINE_PAIRS = SCREEN_FILE_ROWS / 2;
constexpr uint32_t FILLER_BYTES = SCREEN_ODD_LINES - LINE_PAIRS * SCREEN_LINE_BYTES;

// A window at row 510 is treated as if at 496; saves and loads share this, so a picture returns to
// the rows it came from.
int32_t screen_file_top() { return std::min(screen_window.window_row, SCREEN_FILE_TOP_MAX); }

uint32_t page_at(int32_t row, int col) {
  return buffers.page_bitmap.linear() + uint32_t(row * PAGE_ROW_BYTES + col);
}

}  // namespace

void put_rows(int x, int y, int w, int h, bool screen_load) {
  const int32_t top = (screen_load ? screen_file_top() : screen_window.window_row) + y;
  const int col = screen_window.window_col + x / 8;
  // Cuts the row at the page's right edge: with 120-byte rows and col 42, a width of 80 becomes
  // 78. The column must not exceed the row width, since clamp needs ordered bounds.
  w = std::clamp(w, 0, PAGE_ROW_BYTES - col);
  pc::Memory& memory = pc_memory();
  for (int r = 0; r < h; ++r) {
    // The source is laid out like the window, so the same x and y offset both sides: x 16, y 10
    // starts at byte 802.
    const uint32_t from = uint32_t((y + r) * SCREEN_LINE_BYTES + x / 8);
    // Later rows lie further on in both page and buffer, so the first that does not fit ends the
    // copy.
    if (top + r >= PAGE_ROWS || from + uint32_t(w) > WORK_BUFFER_SIZE) break;
    const auto source = memory.span(buffers.work_buffer.linear() + from, uint32_t(w));
    const auto target = memory.span(page_at(top + r, col), uint32_t(w));
    for (int i = 0; i < w; ++i)
      target[size_t(i)] = disk_state.overlay_mode == OVERLAY
                              ? uint8_t(target[size_t(i)] | source[size_t(i)])
                              : source[size_t(i)];
  }
}

void save_screen_file() {
  const auto path = ask_for_file(SAVE_TITLE);
  if (!path) return;
  // Opened before the screen-save buffer is touched, so a refused name leaves it as it was.
  auto file = SafeSave::begin(*path);
  if (!file) return;
  pc::Memory& memory = pc_memory();
  const uint32_t save = buffers.screen_save.linear();
  const int32_t top = screen_file_top();
  hide_text_cursor();
  for (int i = 0; i < LINE_PAIRS; ++i) {
    // For i = 3, page row top + 6 goes to byte 240 and row top + 7 to byte 8432.
    move_bytes(save + uint32_t(SCREEN_LINE_BYTES * i), page_at(top + 2 * i, screen_window.window_col),
                SCREEN_LINE_BYTES);
    move_bytes(save + SCREEN_ODD_LINES + uint32_t(SCREEN_LINE_BYTES * i),
                page_at(top + 2 * i + 1, screen_window.window_col), SCREEN_LINE_BYTES);
  }
  // Without these fills, bytes 8000..8191 and 16192..16383 would carry old buffer contents into
  // the file.
  memory.fill(save + SCREEN_ODD_LINES - FILLER_BYTES, FILLER_BYTES, 0);
  memory.fill(save + SCREEN_FILE_BYTES - FILLER_BYTES, FILLER_BYTES, 0);
  // A failed write has already closed the file and shown its box, so finish is left out.
  if (file->write(buffers.screen_save, SCREEN_FILE_BYTES)) file->finish();
  page_to_screen();
  save_screen();
}

// The last 16384 bytes of at most 16512 read; a shorter file is no screen.
ReadOutcome read_screen_file(FileSource& source) {
  pc::Memory& memory = pc_memory();
  const uint32_t work = buffers.work_buffer.linear();
  const uint32_t save = buffers.screen_save.linear();
  const DosAnswer got = source.read(buffers.work_buffer, SCREEN_READ_LIMIT);
  if (!got.ok || got.value < SCREEN_FILE_BYTES) return ReadOutcome::Failed;
  // Skips whatever precedes the picture: with 16391 bytes read, copying starts at byte 7.
  move_bytes(save, work + got.value - SCREEN_FILE_BYTES, SCREEN_FILE_BYTES);
  memory.fill(work, SCREEN_READ_LIMIT, 0);
  for (int i = 0; i < LINE_PAIRS; ++i) {
    move_bytes(work + uint32_t(2 * i * SCREEN_LINE_BYTES), save + uint32_t(SCREEN_LINE_BYTES * i),
                SCREEN_LINE_BYTES);
    move_bytes(work + uint32_t((2 * i + 1) * SCREEN_LINE_BYTES),
                save + SCREEN_ODD_LINES + uint32_t(SCREEN_LINE_BYTES * i), SCREEN_LINE_BYTES);
  }
  // The flag applies the same row limit as the save.
  put_rows(0, 0, SCREEN_LINE_BYTES, SCREEN_FILE_ROWS, true);
  return ReadOutcome::Loaded;
}

void load_screen_file() {
  if (!load_with(LOAD_TITLE, read_screen_file)) return;
  page_to_screen();
  save_screen();
}

}  // namespace vellomatic
