// SPDX-License-Identifier: MIT
#include "programs/transform/shifter.h"

#include <array>
#include <span>

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

// Shows a small map of the page and lets keys or the mouse move a frame that stands for the screen
// window. run_shifter sets up the map, polls mouse and keys until Enter or the right button, and
// then leaves. Moves write directly to screen_window and keep a matching cursor position in
// shifter_state. The frame is drawn by inversion, so the old one must be erased before a new one
// is drawn. Over a preview, the page and screen copies on entry and exit are skipped.
ShifterState shifter_state;

namespace {

constexpr int16_t PEN_REPLACE = 0;
constexpr int16_t PEN_INVERT = 2;

// On the map one dot down stands for four page rows, and four dots across for one byte column. The
// 80 columns of the window therefore make a frame 320 dots wide.
constexpr int16_t MAP_LEFT = 128;
constexpr int16_t MAP_TOP = 0;
constexpr int16_t MAP_RIGHT = 608;
constexpr int16_t MAP_BOTTOM = 176;
constexpr int16_t FRAME_WIDTH = 320;
constexpr int16_t FRAME_HEIGHT = 49;

// These limits match the range of the window: x from 288 to 448 gives columns 0 to 40, and y from
// 25 to 152 gives rows 0 to 508.
constexpr int16_t CURSOR_LEFT = 288;
constexpr int16_t CURSOR_TOP = 25;
constexpr int16_t CURSOR_RIGHT = 448;
constexpr int16_t CURSOR_BOTTOM = 152;
constexpr int16_t ROWS_PER_CURSOR_LINE = 4;
constexpr int16_t CURSOR_DOTS_PER_COLUMN = 4;

constexpr CellText KEY_HELP[] = {
    {0, 4, "Keyboard: "},    {0, 5, "Home   "},       {0, 6, "End"},
    {0, 7, "Arrow keys"},    {0, 8, "Shift/arrow"},   {0, 11, "Mouse:"},
    {0, 12, "Lt. button and"}, {0, 13, "drag window"}, {0, 20, "Rt. button or"},
    {0, 21, "key RETURN to"}, {0, 22, "exit Shifter."},
};

// Returns a reference, so assigning through row() or col() moves the real window position.
int32_t& row() { return screen_window.window_row; }
int16_t& col() { return screen_window.window_col; }

// A stop of the shifted arrows: the window row or column it gives and where
// the cursor goes.
struct Stop {
  int32_t value;
  int16_t cursor;
};

constexpr Stop ROW_STOPS[] = {{0, 25}, {130, 56}, {260, 87}, {388, 118}, {508, 149}};
constexpr Stop COL_STOPS[] = {{0, 288}, {10, 328}, {20, 368}, {30, 404}, {40, 448}};

// The nearest stop beyond `value` in the direction of travel; the last
// stop when none lies beyond.
Stop stop_after(int32_t value, std::span<const Stop> stops) {
  // Needs the stops in ascending order. From row 130 the first greater stop is 260; the last stop
  // is left out of the loop because it is the fallback.
  for (const Stop& s : stops.first(stops.size() - 1))
    if (value < s.value) return s;
  return stops.back();
}

Stop stop_before(int32_t value, std::span<const Stop> stops) {
  // Searches from the end: from row 200 it finds 130, and from 130 itself it goes on to the first
  // stop, 0.
  for (size_t i = stops.size() - 1; i > 0; --i)
    if (value > stops[i].value) return stops[i];
  return stops.front();
}

void to_row_stop(Stop s) {
  row() = s.value;
  shifter_state.shifter_y = s.cursor;
}

void to_col_stop(Stop s) {
  col() = int16_t(s.value);
  shifter_state.shifter_x = s.cursor;
}

// A key that moves the window: its test, then its effect.
struct ShifterKey {
  KeyCode key;
  bool (*applies)();
  void (*effect)();
};

bool always() { return true; }

const ShifterKey SHIFTER_KEYS[] = {
    {KEY_HOME, always,
     [] {
       row() = 0;
       col() = 0;
       shifter_state.shifter_x = CURSOR_LEFT;
       shifter_state.shifter_y = CURSOR_TOP;
     }},
    {KEY_END, always,
     [] {
       row() = WINDOW_ROW_MAX;
       col() = 0;
       shifter_state.shifter_x = CURSOR_LEFT;
       shifter_state.shifter_y = 151;
     }},
    {KEY_UP, [] { return row() >= 4; },
     [] {
       // The test before this requires at least four rows above, so the row cannot become
       // negative; from row 3 the key does nothing.
       row() -= ROWS_PER_CURSOR_LINE;
       --shifter_state.shifter_y;
     }},
    {KEY_DOWN, [] { return row() <= WINDOW_ROW_MAX - 4; },
     [] {
       row() += ROWS_PER_CURSOR_LINE;
       ++shifter_state.shifter_y;
     }},
    {KEY_LEFT, [] { return col() > 0; },
     [] {
       --col();
       shifter_state.shifter_x = int16_t(shifter_state.shifter_x - CURSOR_DOTS_PER_COLUMN);
     }},
    {KEY_RIGHT, [] { return col() < WINDOW_COL_MAX; },
     [] {
       ++col();
       shifter_state.shifter_x = int16_t(shifter_state.shifter_x + CURSOR_DOTS_PER_COLUMN);
     }},
    {KEY_SHIFT_UP, always, [] { to_row_stop(stop_before(row(), ROW_STOPS)); }},
    {KEY_SHIFT_DOWN, always, [] { to_row_stop(stop_after(row(), ROW_STOPS)); }},
    {KEY_SHIFT_LEFT, always, [] { to_col_stop(stop_before(col(), COL_STOPS)); }},
    {KEY_SHIFT_RIGHT, always, [] { to_col_stop(stop_after(col(), COL_STOPS)); }},
};

void handle_key(KeyCode key) {
  if (key == KEY_ENTER) {
    shifter_state.shifter_done = true;
    return;
  }
  if (key == KEY_CTRL_PRTSC) {
    print_screen_key();
    return;
  }
  for (const ShifterKey& k : SHIFTER_KEYS) {
    if (k.key != key) continue;
    // A move that its test refuses leaves the frame as drawn, without an erase and redraw.
    if (!k.applies()) return;
    // Erasing inverts the rectangle stored by the last draw, so it has to come before
    // draw_window_frame stores the new one.
    erase_window_frame();
    k.effect();
    // Moves the real cursor along, so that a later mouse reading continues from the place the key
    // reached.
    gk_move_cursor(shifter_state.shifter_x, shifter_state.shifter_y);
    draw_window_frame();
    return;
  }
}

// The window follows the cursor one reading behind: the frame moves to the
// position of the previous reading and the cursor is put back there.
void drag_to(int16_t x, int16_t y) {
  erase_window_frame();
  gk_move_cursor(shifter_state.shifter_x, shifter_state.shifter_y);
  // The stored position (328, 56) gives row 4 * 56 - 100 = 124 and column (328 - 288) / 4 = 10.
  // The cursor limits keep both results in range.
  row() = ROWS_PER_CURSOR_LINE * shifter_state.shifter_y - 100;
  col() = int16_t((shifter_state.shifter_x - CURSOR_LEFT) / CURSOR_DOTS_PER_COLUMN);
  draw_window_frame();
  shifter_state.shifter_x = x;
  shifter_state.shifter_y = y;
}

void enter_shifter() {
  gk_enable_mouse(1);
  // The reverse of the sum in drag_to: column 10 puts the cursor at x = 328, and row 120 at y =
  // 55.
  shifter_state.shifter_x = int16_t(CURSOR_LEFT + CURSOR_DOTS_PER_COLUMN * col());
  shifter_state.shifter_y = int16_t(CURSOR_TOP + row() / ROWS_PER_CURSOR_LINE);
  gk_set_cursor_limits(CURSOR_LEFT, CURSOR_TOP, CURSOR_RIGHT, CURSOR_BOTTOM);
  gk_hide_cursor();
  enter_shifter_dialog();
  gk_set_rect(shifter_state.map_rect, MAP_LEFT, MAP_TOP, MAP_RIGHT, MAP_BOTTOM);
  if (!shifter_state.preview_shifter) {
    // Must come before the screen is erased, because leave_shifter redraws the picture from the
    // page.
    screen_to_page();
    erase_screen();
    gk_erase_rect(shifter_state.map_rect);
  }
  gk_show_cursor();
  gk_move_cursor(shifter_state.shifter_x, shifter_state.shifter_y);
  // The flag is still set from the previous run, and the loop would otherwise end at once.
  shifter_state.shifter_done = false;
  draw_cell_texts(KEY_HELP);
}

void leave_shifter() {
  if (!shifter_state.preview_shifter) {
    // Redraws from the page at the new window position; save_screen then makes the saved copy
    // match it.
    page_to_screen();
    save_screen();
  }
  leave_shifter_dialog();
  // Gives the cursor the full 640 by 200 screen again.
  gk_set_cursor_limits(0, 0, 639, 199);
}

}  // namespace

void draw_window_frame() {
  const int16_t left = int16_t(MAP_LEFT + 4 * col());
  const int16_t top = int16_t(row() / ROWS_PER_CURSOR_LINE);
  gk_set_pen_mode(PEN_INVERT);
  gk_set_rect(shifter_state.window_frame, left, top, int16_t(left + FRAME_WIDTH),
              int16_t(top + FRAME_HEIGHT));
  gk_frame_rect(shifter_state.window_frame);
  gk_set_pen_mode(PEN_REPLACE);
  // The inverted frame can lie on the map's border, as it does at row 0, so the border is drawn
  // again in replace mode.
  gk_frame_rect(shifter_state.map_rect);
}

void erase_window_frame() {
  gk_set_pen_mode(PEN_INVERT);
  // Inverting the same rectangle a second time brings back the dots beneath it.
  gk_frame_rect(shifter_state.window_frame);
  gk_set_pen_mode(PEN_REPLACE);
}

ShifterExit run_shifter(ShifterOver over) {
  ShifterState& st = shifter_state;
  st.preview_shifter = over == ShifterOver::PREVIEW;
  enter_shifter();
  draw_window_frame();
  while (!st.shifter_done) {
    int16_t x = 0;
    int16_t y = 0;
    gk_read_mouse(x, y, st.mouse_buttons);
    if (st.mouse_buttons == MOUSE_LEFT) drag_to(x, y);
    // Ends the loop only after this turn, so a key event waiting now is still handled.
    if (st.mouse_buttons == MOUSE_RIGHT) st.shifter_done = true;
    KeyEventRecord event;
    if (gk_key_event(event)) handle_key(event.key_code());
  }
  leave_shifter();
  // Cleared only after leave_shifter, which still needs to know whether a preview lies underneath.
  st.preview_shifter = false;
  // The last button reading decides the result, so Enter pressed in the same turn as the right
  // button counts as RIGHT_BUTTON.
  return st.mouse_buttons == MOUSE_RIGHT ? ShifterExit::RIGHT_BUTTON : ShifterExit::ENTER;
}

void reset_shifter() { shifter_state = ShifterState{}; }

}  // namespace vellomatic
