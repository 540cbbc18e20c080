// SPDX-License-Identifier: MIT
#include "programs/print/rect_edit.h"

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/selection_rect.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

namespace {

// Changes the shared working rectangle by keyboard and shows it as an inverted frame. Each key
// goes through common_key, which either sets rect_outcome and so ends the loop, or hands the key
// to apply_step, where a table gives the limits and distances. The page is the clean copy behind
// the frame and the help box, so the screen must be stored in it before either is drawn. Both
// editors then end by redrawing from the page.
constexpr int16_t PEN_REPLACE = 0;
constexpr int16_t PEN_INVERT = 2;

// One editor step: its key, whether the move editor has it too, the test
// that lets it apply, and how far it moves each edge (and its shadow).
struct RectStep {
  KeyCode key;
  bool in_move_editor;
  bool (*applies)(const SelectionRect&);
  int16_t d_left, d_right, d_top, d_bottom;
};

// The tests run before the move, so they leave room for a whole 8-dot step: a top of 8 may still
// go to 0, while 7 stays put.
bool can_go_up(const SelectionRect& r) { return r.top > 7; }
// A bottom of 179 can still reach 187, the last window line; 180 would pass it.
bool can_go_down(const SelectionRect& r) { return r.bottom < 180; }
bool can_go_left(const SelectionRect& r) { return r.left > 7; }
// The last right edge that may move is 630, which ends at 638, inside the 640-dot screen.
bool can_go_right(const SelectionRect& r) { return r.right <= 630; }

// The distances stand in the order left, right, top, bottom. Arrows move two opposite edges
// equally and so keep the size, while each function key moves one edge. F7 needs more than 20
// lines between top and bottom, so more than 12 remain after it.
constexpr RectStep RECT_STEPS[] = {
    {KEY_UP, true, can_go_up, 0, 0, -8, -8},
    {KEY_DOWN, true, can_go_down, 0, 0, 8, 8},
    {KEY_LEFT, true, can_go_left, -8, -8, 0, 0},
    {KEY_RIGHT, true, can_go_right, 8, 8, 0, 0},
    {KEY_F1, false, can_go_left, -8, 0, 0, 0},
    {KEY_F2, false, can_go_right, 0, 8, 0, 0},
    {KEY_F3, false, [](const SelectionRect& r) { return r.top > 8; }, 0, 0, -8, 0},
    {KEY_F4, false, [](const SelectionRect& r) { return r.bottom_shadow < 180; }, 0, 0, 0, 8},
    {KEY_F5, false, [](const SelectionRect& r) { return r.left + 8 < r.right; }, 8, 0, 0, 0},
    {KEY_F6, false, [](const SelectionRect& r) { return r.left + 8 < r.right; }, 0, -8, 0, 0},
    {KEY_F7, false, [](const SelectionRect& r) { return r.top + 20 < r.bottom; }, 0, 0, 8, 0},
    {KEY_F8, false, [](const SelectionRect& r) { return r.top + 4 < r.bottom; }, 0, 0, 0, -8},
};

constexpr CellText HELP_TEXTS[] = {
    {31, 2, "Free Form Setup"},
    {25, 4, "Use the Function keys to size"},
    {25, 5, "the free form box.  The F1-F4"},
    {25, 6, "keys are used to expand the box"},
    {25, 7, "and F5-F8 will contract it."},
    {20, 9, "F1-Increase L side    F5-Decrease L side"},
    {20, 10, "F2-Increase R side    F6-Decrease R side"},
    {20, 11, "F3-Increase top       F7-Decrease top"},
    {20, 12, "F4-Increase bottom    F8-Decrease bottom"},
    {25, 14, "ENTER to proceed / ESC to exit"},
};

void toggle_working_frame() {
  const SelectionRect& r = selection_rects.working_rect;
  toggle_frame(r.left, r.top, r.right, r.bottom);
}

// Each shadow takes the same distance as its edge, which keeps the two equal; the F4 test reads
// bottom_shadow and depends on that.
void move_edges(const RectStep& step) {
  SelectionRect& r = selection_rects.working_rect;
  r.left = int16_t(r.left + step.d_left);
  r.left_shadow = int16_t(r.left_shadow + step.d_left);
  r.right = int16_t(r.right + step.d_right);
  r.right_shadow = int16_t(r.right_shadow + step.d_right);
  r.top = int16_t(r.top + step.d_top);
  r.top_shadow = int16_t(r.top_shadow + step.d_top);
  r.bottom = int16_t(r.bottom + step.d_bottom);
  r.bottom_shadow = int16_t(r.bottom_shadow + step.d_bottom);
}

// The frame is taken off and drawn again around every step of the editor,
// also when the step's test holds it back. False for a key that is no step.
bool apply_step(KeyCode key, bool move_editor) {
  for (const RectStep& step : RECT_STEPS) {
    // In the move editor F1 to F8 match a row but are passed over, so they end as unknown keys and
    // the frame is not redrawn.
    if (step.key != key || (move_editor && !step.in_move_editor)) continue;
    // The first toggle must come before the move, as it erases the frame only at the coordinates
    // where it was drawn.
    toggle_working_frame();
    if (step.applies(selection_rects.working_rect)) move_edges(step);
    toggle_working_frame();
    return true;
  }
  return false;
}

// The keys both editors share; true when the key ended the editor.
bool common_key(KeyCode key, bool move_editor) {
  switch (key) {
    case KEY_ENTER: selection_rects.rect_outcome = RECT_ACCEPTED; return true;
    case KEY_ESC: selection_rects.rect_outcome = RECT_CANCELLED; return true;
    // Printing the screen does not end the editor, and rect_outcome stays pending.
    case KEY_CTRL_PRTSC: print_screen_key(); return false;
    default: apply_step(key, move_editor); return false;
  }
}

void full_editor_help() {
  // The frame has to go first: show_rect_help stores the screen in the page, and a visible frame
  // would become part of the picture.
  page_to_screen();
  if (show_rect_help()) {
    selection_rects.rect_outcome = RECT_CANCELLED;
    return;
  }
  // Reached only after Enter, with the screen redrawn without a frame; drawing it here restores
  // the on and off pairing that apply_step relies on.
  toggle_working_frame();
}

}  // namespace

void toggle_frame(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  gk_set_pen_mode(PEN_INVERT);
  KernelRect frame;
  gk_set_rect(frame, left, top, right, bottom);
  gk_frame_rect(frame);
  // Leaves the pen in Replace mode, so that later drawing does not invert the screen.
  gk_set_pen_mode(PEN_REPLACE);
}

bool edit_rect_full() {
  hide_text_cursor();
  toggle_working_frame();
  selection_rects.rect_outcome = RECT_PENDING;
  while (selection_rects.rect_outcome == RECT_PENDING) {
    const KeyCode key = read_key();
    if (key == KEY_F10)
      full_editor_help();
    else
      common_key(key, false);
  }
  // Runs after Esc as well as Enter, so the next free-form command can start from the rectangle as
  // it was last left.
  selection_rects.free_form_rect = selection_rects.working_rect;
  page_to_screen();
  show_text_cursor();
  return selection_rects.rect_outcome == RECT_ACCEPTED;
}

bool edit_rect_move() {
  gk_hide_cursor();
  // Must come before the first toggle, or the closing page_to_screen would bring the frame back.
  screen_to_page();
  toggle_working_frame();
  selection_rects.rect_outcome = RECT_PENDING;
  while (!common_key(read_key(), true)) {
  }
  page_to_screen();
  gk_show_cursor();
  return selection_rects.rect_outcome == RECT_ACCEPTED;
}

// The box is drawn straight over the screen, which the page holds: redrawing
// the window from the page takes it away again.
bool show_rect_help() {
  // Stores the screen before the box covers it; the page_to_screen at the end depends on this
  // copy.
  screen_to_page();
  enter_dialog();
  hide_text_cursor();
  gk_set_rect(menu_rect, 142, 4, 506, 116);
  gk_erase_rect(menu_rect);
  gk_frame_rect(menu_rect);
  draw_cell_texts(HELP_TEXTS);
  leave_dialog();
  hide_text_cursor();
  const bool cancelled = wait_for_key({KEY_ENTER, KEY_ESC}) == KEY_ESC;
  page_to_screen();
  return cancelled;
}

}  // namespace vellomatic
