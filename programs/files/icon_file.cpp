// SPDX-License-Identifier: MIT
// The icon file: the icon-file rectangle, 4321, and the rows of the page
// under it.

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/loads.h"
#include "programs/files/run_file_command.h"
#include "programs/files/safe_save.h"
#include "programs/print/rect_edit.h"
#include "programs/print/selection_rect.h"

namespace vellomatic {

namespace {

// Saves a rectangle of the page as an icon and loads it back at a place chosen with the arrow
// keys. The rectangle lives in selection_rects.icon_file_rect, which both directions share. A save
// lets the user edit it, then writes the header and the rows straight from the page. A load checks
// the header, stores the rectangle, has it placed, and only then reads the rows into the work
// buffer, laid out as screen lines, before put_rows gets the final position.
constexpr FileBoxTitle SAVE_TITLE{35, "Save icon", "*.ICN"};
constexpr FileBoxTitle LOAD_TITLE{35, "Load icon", "*.ICN"};
constexpr uint16_t ICON_CLEARED_BYTES = 16400;
constexpr int16_t SCREEN_RIGHT = 639;
constexpr int16_t WINDOW_BOTTOM = 187;
constexpr int16_t CLAMPED_RIGHT = 632;
constexpr int16_t CLAMPED_BOTTOM = 180;

struct IconMove {
  KeyCode key;
  bool (*allowed)(const SelectionRect&);
  int16_t dx;
  int16_t dy;
};

// The limits are tested before the step, so they stand 8 pixels or more inside the edges: a right
// edge of 630 may still go to 638, a bottom of 179 to 187, and a left of 8 to 0.
constexpr IconMove ICON_MOVES[] = {
    {KEY_RIGHT, [](const SelectionRect& r) { return r.right <= 630; }, 8, 0},
    {KEY_LEFT, [](const SelectionRect& r) { return r.left > 7; }, -8, 0},
    {KEY_UP, [](const SelectionRect& r) { return r.top > 7; }, 0, -8},
    {KEY_DOWN, [](const SelectionRect& r) { return r.bottom < 180; }, 0, 8},
};

// Width in bytes, height in pixel rows. Left 16 and right 87 give 71 / 8 = 8 bytes; the odd 7
// pixels are dropped. Both are negative when the edges are reversed.
int icon_width(const SelectionRect& r) { return (r.right - r.left) / 8; }
int icon_height(const SelectionRect& r) { return r.bottom - r.top; }

void toggle_icon_frame() {
  const SelectionRect& r = selection_rects.icon_file_rect;
  toggle_frame(r.left, r.top, r.right, r.bottom);
}

// The shadow edges move by the same step, so they keep their distance from the real ones.
void move_icon(const IconMove& move) {
  SelectionRect& r = selection_rects.icon_file_rect;
  for (int16_t* x : {&r.left, &r.right, &r.left_shadow, &r.right_shadow}) *x = int16_t(*x + move.dx);
  for (int16_t* y : {&r.top, &r.bottom, &r.top_shadow, &r.bottom_shadow}) *y = int16_t(*y + move.dy);
}

// A rectangle read from a file, after the clamps of its bottom and right
// edges: it must lie on the screen window the right way round.
bool icon_rect_usable(SelectionRect& r) {
  // A bottom of 190 becomes 180, and a top of 185 then fails the order test below. The clamps
  // change r even when the answer is false, so the caller passes a copy.
  if (r.bottom > WINDOW_BOTTOM) r.bottom = r.bottom_shadow = CLAMPED_BOTTOM;
  if (r.right > SCREEN_RIGHT) r.right = r.right_shadow = CLAMPED_RIGHT;
  return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom;
}

// The frame is still on the screen when place_icon returns; restoring the saved screen takes it
// away after Enter and Esc alike.
bool accept_placement() {
  save_screen();
  const bool accepted = place_icon();
  restore_screen();
  return accepted;
}

// load_with takes a reader with one parameter, so the placement step is bound here.
ReadOutcome read_and_place_icon(FileSource& source) { return read_icon_file(source, accept_placement); }

}  // namespace

bool place_icon() {
  gk_hide_cursor();
  toggle_icon_frame();
  bool accepted = false;
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER || key == KEY_ESC) {
      accepted = key == KEY_ENTER;
      break;
    }
    if (key == KEY_CTRL_PRTSC) print_screen_key();
    for (const IconMove& move : ICON_MOVES) {
      if (move.key != key) continue;
      // One toggle at the old position and one at the new. When the move is not allowed, both fall
      // on the same place.
      toggle_icon_frame();
      if (move.allowed(selection_rects.icon_file_rect)) move_icon(move);
      toggle_icon_frame();
    }
  }
  gk_show_cursor();
  return accepted;
}

ReadOutcome read_icon_file(FileSource& source, bool (*place)()) {
  pc::Memory& memory = pc_memory();
  const uint32_t work = buffers.work_buffer.linear();
  const DosAnswer header = source.read(buffers.work_buffer, ICON_HEADER_BYTES);
  if (!header.ok) return ReadOutcome::Failed;
  // A header that came short is refused before its bytes are used, since the rest of the buffer
  // holds older data.
  if (header.value != ICON_HEADER_BYTES || memory.read16(work + SELECTION_RECT_BYTES) != ICON_FILE_MAGIC)
    return ReadOutcome::WrongKind;
  SelectionRect rect = selection_rect_from_bytes(
      std::span<const uint8_t, SELECTION_RECT_BYTES>(memory.span(work, SELECTION_RECT_BYTES).data(),
                                                     SELECTION_RECT_BYTES));
  if (!icon_rect_usable(rect)) return ReadOutcome::WrongKind;
  // Set only after the checks, so a refused file leaves the previous rectangle alone. After Esc in
  // the placement, the file's rectangle stays.
  selection_rects.icon_file_rect = rect;
  if (!place()) return ReadOutcome::Cancelled;
  const SelectionRect& placed = selection_rects.icon_file_rect;
  const int w = icon_width(placed);
  const int h = icon_height(placed);
  // This wipes the header and older data, so that rows which a short file lacks come out as zeros.
  memory.fill(work, ICON_CLEARED_BYTES, 0);
  for (int r = 0; r < h; ++r) {
    const uint32_t row = work + uint32_t((placed.top + r) * SCREEN_LINE_BYTES + placed.left / 8);
    const DosAnswer got = source.read(far_at(row), uint16_t(w));
    // A failed or short read ends the icon here, but the rows so far are still put down and the
    // load counts as done.
    if (!got.ok || got.value < w) break;
  }
  put_rows(placed.left, placed.top, w, h);
  return ReadOutcome::Loaded;
}

void save_icon_file() {
  const auto path = ask_for_file(SAVE_TITLE);
  if (!path) return;
  save_screen();
  // The editor takes no rectangle, so it is handed over in working_rect and copied back. The copy
  // back comes before the test of accepted, so an edited position is kept even when the save is
  // given up.
  selection_rects.working_rect = selection_rects.icon_file_rect;
  const bool accepted = edit_rect_full();
  selection_rects.icon_file_rect = selection_rects.working_rect;
  restore_screen();
  if (!accepted) return;
  auto file = SafeSave::begin(*path);
  if (!file) return;
  const SelectionRect& r = selection_rects.icon_file_rect;
  pc::Memory& memory = pc_memory();
  const uint32_t work = buffers.work_buffer.linear();
  const auto header = selection_rect_bytes(r);
  std::copy(header.begin(), header.end(), memory.span(work, SELECTION_RECT_BYTES).begin());
  memory.write16(work + SELECTION_RECT_BYTES, ICON_FILE_MAGIC);
  if (!file->write(buffers.work_buffer, ICON_HEADER_BYTES)) return;
  // A reversed or too narrow rectangle gives width 0 and a file of the header alone; a negative
  // width would turn into a huge count in the cast to uint16_t.
  const int w = std::max(0, icon_width(r));
  for (int row = 0; row < icon_height(r) && w > 0; ++row) {
    // The rectangle is relative to the screen window: with window_row 100 and top 20, row 3 is
    // page row 123. window_col counts bytes, as it is added to left / 8.
    const int32_t page_row = screen_window.window_row + r.top + row;
    const uint32_t from = buffers.page_bitmap.linear() +
                          uint32_t(page_row * PAGE_ROW_BYTES + screen_window.window_col + r.left / 8);
    if (!file->write(far_at(from), uint16_t(w))) return;
  }
  file->finish();
}

void load_icon_file() { load_with(LOAD_TITLE, read_and_place_icon); }

}  // namespace vellomatic
