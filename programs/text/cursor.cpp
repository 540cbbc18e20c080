// SPDX-License-Identifier: MIT
// Moving the text cursor: lines and the margin, the cursor keys with the
// window's automatic moves, steps, dot steps, tabs and the alignment guide.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/text/metrics.h"
#include "programs/text/text_mode.h"

namespace vellomatic {

using namespace metrics;

namespace {

// Moves the text cursor, held in text_x and text_y as window dots, and scrolls the window over the
// page when the cursor nears an edge. The cursor keys first test for a scroll or jump, which needs
// the anchor off, and otherwise fall back to a plain step inside the window. Mapped fonts measure
// with w() and h(), stroked ones with W() and H(), so most moves have two branches. Code that
// changes the window position itself must store the screen in the page first and redraw it
// afterwards.
constexpr int MAPPED_ROW_LIMIT = 506;
constexpr int STROKED_ROW_LIMIT = 508;
constexpr int ANCHORED_LINE_LIMIT = 186;
constexpr int TEXT_AREA_END = 187;
constexpr int LOWER_LEFT_Y = 176;
constexpr int TAB_STOPS = 7;
constexpr int JUMP_DOTS = 320;
constexpr int16_t PEN_INVERT = 2;
constexpr int16_t PEN_REPLACE = 0;

// The margin's column and x, as return_to_margin would set them.
struct MarginPlace {
  int16_t window_col;
  int16_t x;
};

// With the margin off the place is column 0, x 0, whatever margin_window_col still holds from
// earlier.
MarginPlace margin_place() {
  if (text_settings.margin_on) return {text_settings.margin_window_col, text_settings.margin_x};
  return {0, 0};
}

bool map_path_right() { return text_settings.map_path == 0; }
bool unanchored() { return text_settings.anchor == 0; }

void shift_rows(int delta) {
  shift_window(screen_window.window_row + delta, screen_window.window_col);
}

// new_x is already the x for the window after the jump, so callers work it out from the old column
// before calling.
void horizontal_jump(int new_x, BorderSide side) {
  text_x = int16_t(new_x);
  gk_move_to(text_x, text_y);
  jump_to_border(side);
}

void draw_line(int x0, int y0, int x1, int y1) {
  gk_move_to(int16_t(x0), int16_t(y0));
  gk_line_to(int16_t(x1), int16_t(y1));
}

void frame_box(int left, int top, int right, int bottom) {
  KernelRect box;
  gk_set_rect(box, int16_t(left), int16_t(top), int16_t(right), int16_t(bottom));
  gk_frame_rect(box);
}

// The cross through the cursor and the frame of its cell, in N Invert so
// that drawing it twice takes it away.
void draw_alignment_guide() {
  clip_to_text_area();
  gk_set_pen_mode(PEN_INVERT);
  draw_line(text_x, 0, text_x, 187);
  draw_line(0, text_y, 639, text_y);
  if (mapped())
    frame_box(text_x, text_y + text_settings.descent, text_x + w(), text_y - text_settings.ascent + 1);
  else
    frame_box(text_x + 1, text_y + lead(H()), text_x + W() + 1, text_y - (6 * H()) / 8);
  // Undoes the text-area clipping but leaves the pen in Invert mode; cursor_alignment sets it
  // back.
  clip_to_screen();
}

}  // namespace

// Changes only the variables. A caller that may change the column has to store the page before and
// redraw after, as new_line does.
void return_to_margin() {
  const MarginPlace place = margin_place();
  screen_window.window_col = place.window_col;
  text_x = place.x;
}

void new_line() {
  const int n = mapped() ? h() : H();
  const int row_limit = mapped() ? MAPPED_ROW_LIMIT : STROKED_ROW_LIMIT;
  const int next_line_end = text_y + lead(n) + n;
  // An anchored window stays where it is while the next line fits: only the cursor moves, to the
  // margin's x within the present window column.
  if (text_settings.anchor == 1 && next_line_end <= ANCHORED_LINE_LIMIT) {
    text_y = int16_t(text_y + n);
    text_x = text_settings.margin_on ? text_settings.margin_x : int16_t(0);
    return;
  }
  // No room below: the window goes down by one line height and text_y stays, so the cursor is one
  // line lower on the page. At the row limit nothing changes, not even text_x.
  if (next_line_end > TEXT_AREA_END) {
    if (screen_window.window_row + n > row_limit) return;
    screen_to_page();
    screen_window.window_row += n;
    return_to_margin();
    page_to_screen();
    save_screen();
    return;
  }
  text_y = int16_t(text_y + n);
  const int16_t old_col = screen_window.window_col;
  const MarginPlace place = margin_place();
  // With the window and the margin both at column 0 the picture does not shift, so the redraw is
  // skipped.
  if (old_col == 0 && place.window_col == old_col) {
    return_to_margin();
    return;
  }
  screen_to_page();
  return_to_margin();
  page_to_screen();
  save_screen();
}

void toggle_margin() {
  // Flips between 0 and 1; switching on records the cursor's present x and window column as the
  // margin.
  text_settings.margin_on = int16_t(1 - text_settings.margin_on);
  if (text_settings.margin_on) {
    text_settings.margin_x = text_x;
    text_settings.margin_window_col = screen_window.window_col;
  } else {
    text_settings.margin_x = 0;
  }
}

void toggle_anchor() { text_settings.anchor = int16_t(1 - text_settings.anchor); }

void cursor_right() {
  const int col = screen_window.window_col;
  if (mapped()) {
    if (unanchored() && text_x > 480 && map_path_right() && col < WINDOW_COL_MAX - 1)
      return horizontal_jump(8 * col + text_x + w() - JUMP_DOTS, BorderSide::Right);
  } else if (unanchored() && text_x + W() > 638 && col < WINDOW_COL_MAX - 1) {
    // The sum is the cursor's page x after the step, less 320 for the window's new start. With
    // column 10, x 630 and a width of 16 it is 80 + 630 + 16 - 320 = 406.
    return horizontal_jump(8 * col + text_x + W() - JUMP_DOTS, BorderSide::Right);
  }
  step_right();
}

void cursor_left() {
  const int col = screen_window.window_col;
  if (mapped()) {
    if (unanchored() && text_x < 160 && map_path_right() && col > 0)
      return horizontal_jump(text_x + 8 * col - w(), BorderSide::Left);
  } else if (unanchored() && W() - text_x > 1 && col > 0) {
    // Nothing is subtracted for the window here, so the new x equals the page x: column 10, x 8
    // and width 16 give 8 + 80 - 16 = 72.
    return horizontal_jump(text_x + 8 * col - W(), BorderSide::Left);
  }
  step_left();
}

void cursor_up() {
  const int row = screen_window.window_row;
  if (mapped()) {
    // The window moves up one line instead of the cursor, provided that many rows lie above it;
    // otherwise step_up runs.
    if (unanchored() && text_y - h() < 40 && map_path_right() && row >= h()) return shift_rows(-h());
  } else if (unanchored() && text_y < 2 * H() && row >= H()) {
    return shift_rows(-H());
  }
  step_up();
}

void cursor_down() {
  const int row = screen_window.window_row;
  if (mapped()) {
    if (unanchored() && text_y + h() > 164 && map_path_right() && row + h() <= MAPPED_ROW_LIMIT)
      return shift_rows(h());
  } else if (unanchored() && text_y > 186 - 2 * H() && row + H() <= MAPPED_ROW_LIMIT) {
    return shift_rows(H());
  }
  step_down();
}

void step_right() {
  const int step = mapped() ? w() : W();
  // A step that would pass the limit is dropped whole, not shortened to fit.
  if (text_x + step <= RIGHT_LIMIT) text_x = int16_t(text_x + step);
}

void step_left() {
  const int step = mapped() ? w() : W();
  if (text_x >= step) text_x = int16_t(text_x - step);
}

void step_up() {
  if (mapped()) {
    if (text_y >= 2 * h()) text_y = int16_t(text_y - h());
  } else if (text_y >= H() + 3) {
    // Stroked steps are two dots larger than the character height. The test keeps y at 1 or more:
    // with H() at 16, y 19 goes to 1 and y 18 stays.
    text_y = int16_t(text_y - (H() + 2));
  }
}

void step_down() {
  if (mapped()) {
    if (text_y + h() <= 186 - h()) text_y = int16_t(text_y + h());
  } else if (text_y + H() + 2 <= 186 - H()) {
    text_y = int16_t(text_y + H() + 2);
  }
}

void dot_right() {
  // Looks 8 dots ahead but moves one, so the cursor stops 7 dots short of RIGHT_LIMIT; dot_left
  // likewise stops at 7.
  if (text_x + 8 <= RIGHT_LIMIT) ++text_x;
}

void dot_left() {
  if (text_x >= 8) --text_x;
}

void dot_up() {
  if (text_y > h()) --text_y;
}

void dot_down() {
  if (text_y + 1 <= DOT_DOWN_LIMIT - h()) ++text_y;
}

void cursor_upper_left() {
  text_x = 0;
  text_y = int16_t(mapped() ? h() : H());
}

void cursor_lower_left() {
  text_x = 0;
  text_y = LOWER_LEFT_Y;
}

// Indexes 0 to 6 give the seven inner eighths of RIGHT_LIMIT; index 3 is the middle.
int16_t tab_stop(int index) { return int16_t((index + 1) * RIGHT_LIMIT / 8); }

void tab_right() {
  text_settings.tab_index = int16_t((text_settings.tab_index + 1) % TAB_STOPS);
  text_x = tab_stop(text_settings.tab_index);
}

void tab_left() {
  // Adding TAB_STOPS before subtracting keeps the remainder from going negative: index 0 wraps to
  // 6.
  text_settings.tab_index = int16_t((text_settings.tab_index + TAB_STOPS - 1) % TAB_STOPS);
  text_x = tab_stop(text_settings.tab_index);
}

void cursor_alignment() {
  hide_text_cursor();
  draw_alignment_guide();
  wait_for_key({KEY_ALT_5, KEY_ESC, KEY_ENTER});
  // The cursor has not moved during the wait, so this second drawing hits the same dots and erases
  // the guide.
  draw_alignment_guide();
  gk_set_pen_mode(PEN_REPLACE);
  show_text_cursor();
}

void choose_default_map_font() {
  text_settings.elected = 0;
  // select_current_font takes no argument, so the kind is set before it is called.
  font_kind = DEFAULT_MAP;
  select_current_font();
  gk_set_char_size(int16_t(w()), int16_t(h()));
}

void choose_stroked_font() {
  font_kind = STROKED;
  select_current_font();
  // Puts the text path back to 0, which the two map font choices leave alone.
  gk_set_text_path(0);
  gk_set_char_size(int16_t(W()), int16_t(H()));
}

void choose_elected_map_font() {
  text_settings.elected = 1;
  font_kind = ELECTED_MAP;
  select_current_font();
  gk_set_char_size(int16_t(w()), int16_t(h()));
}

}  // namespace vellomatic
