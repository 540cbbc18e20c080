// SPDX-License-Identifier: MIT
#include "programs/draw/status_line.h"

#include <array>
#include <string_view>

#include "programs/core/hit_rects.h"
#include "programs/core/menu.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/tool_table.h"

namespace vellomatic {

namespace {

// Draws the text line at the bottom of the graphics screen and turns the cursor's place on it into
// button presses. Names, digits and button fields are written over the old text at fixed dot
// positions, with the clip widened to the whole screen for the drawing. For each input event
// follow_status_line asks pick_status_button what lies under the cursor, has
// highlight_status_button redraw the fields when another one is reached, and hands a clicked
// field's key back to the tool. The caller keeps the lit field between calls.
constexpr std::string_view STATUS_TEXT =
    "F1-Text  F2-Graphics  F3-Screen  [                     ]  X Pos.=    Y Pos.=    ";
constexpr int16_t STATUS_BASELINE = 198;
// Characters are 8 dots wide, so these are 8 times the columns in STATUS_TEXT: the name starts at
// column 34 (272), the digits at 65 (520) and 76 (608). A change to the text has to move them too.
constexpr int16_t NAME_X = 272;
constexpr int16_t X_DIGITS_AT = 520;
constexpr int16_t Y_DIGITS_AT = 608;

// The names of the commands that are no tool of the tool table, and of the
// messages shown in the name's place.
struct OtherName {
  KeyCode code;
  const char* name;
};

// Each name is padded to 20 characters, because a shorter one would leave the end of the previous
// name standing.
constexpr OtherName OTHER_NAMES[] = {
    {CMD_FAST_INSERT, "  Stamp  to Screen  "},
    {CMD_PUT_PUTTY, " Put Putty  to Scrn "},
    {CMD_PUT_PUTTY_LOWER, " Put Putty  to Scrn "},
    {CMD_FAT_BITS, "    Fat Bit Zoom    "},
    {CMD_FAT_BITS_LOWER, "    Fat Bit Zoom    "},
    {NAME_FILL_RUNNING, "SPACE BAR stops fill"},
    {NAME_FILL_RESTART, "SPACE BAR to restart"},
    {NAME_BAD_SPLINE, "  Bad  Spline Data  "},
};

const char* name_of(KeyCode code) {
  // Tested before the table search, since CMD_SEED_FILL also has a row there, with the solid
  // fill's name.
  if (code == CMD_SEED_FILL && graphics_state.seed_pattern != 0) return " Seed  Pattern Fill ";
  if (const ToolRow* row = find_tool(code)) return row->name;
  for (const OtherName& other : OTHER_NAMES)
    if (other.code == code) return other.name;
  return nullptr;
}

// Holds for 0..999: 47 gives 0, 4 and 7. The leading zeros keep the width fixed, so old digits are
// fully overwritten.
void draw_three_digits(int16_t x, int16_t value) {
  gk_move_to(x, STATUS_BASELINE);
  gk_draw_char(int16_t('0' + value / 100));
  gk_draw_char(int16_t('0' + value % 100 / 10));
  gk_draw_char(int16_t('0' + value % 10));
}

// The blanks that clear a field and its text drawn in reverse over them.
struct FieldLabel {
  int16_t x;
  const char* blanks;
  const char* label;
};

constexpr FieldLabel FIELD_LABELS[] = {
    {0, "       ", "F1-Text "},
    {72, "          ", "F2-Graphics "},
    {176, "           ", "F3-Screen "},
};

constexpr KeyCode FIELD_KEYS[] = {KEY_F1, KEY_F2, KEY_F3};

}  // namespace

void draw_status_line() {
  gk_hide_cursor();
  clip_to_screen();
  gk_pen_normal();
  gk_move_to(0, STATUS_BASELINE);
  gk_draw_string(STATUS_TEXT);
  gk_move_to(0, 188);
  gk_line_to(639, 188);
  clip_to_drawing_area();
  gk_show_cursor();
  gk_set_pen_mode(N_INVERT);
}

void clear_status_line() {
  gk_hide_cursor();
  clip_to_screen();
  KernelRect status;
  gk_set_rect(status, 0, 188, 639, 199);
  gk_erase_rect(status);
  gk_show_cursor();
}

// Leaves a normal pen in invert mode, so a caller that draws with the user's pen applies its
// attributes afterwards, as finish_curve does.
void show_tool_name(KeyCode code) {
  clip_to_screen();
  gk_hide_cursor();
  gk_set_text_mode(N_REPLACE);
  if (const char* name = name_of(code)) {
    gk_move_to(NAME_X, STATUS_BASELINE);
    gk_draw_string(name);
  }
  clip_to_drawing_area();
  gk_show_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
}

void show_position(int16_t x, int16_t y) {
  gk_set_text_mode(N_REPLACE);
  clip_to_screen();
  draw_three_digits(X_DIGITS_AT, x);
  draw_three_digits(Y_DIGITS_AT, y);
  clip_to_drawing_area();
  gk_move_to(x, y);
}

void highlight_status_button(StatusButton button) {
  gk_hide_cursor();
  clip_to_screen();
  gk_pen_normal();
  gk_set_text_mode(N_REPLACE);
  gk_move_to(0, STATUS_BASELINE);
  // Redrawing all three fields plain removes an earlier highlight, so at most one is lit.
  gk_draw_string("F1-Text  F2-Graphics  F3-Screen  ");
  if (button != NONE) {
    const FieldLabel& field = FIELD_LABELS[button - 1];
    gk_move_to(field.x, STATUS_BASELINE);
    gk_draw_string(field.blanks);
    gk_set_text_mode(I_INVERT);
    gk_move_to(field.x, STATUS_BASELINE);
    gk_draw_string(field.label);
  }
  set_system_text();
  clip_to_drawing_area();
  gk_show_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
}

KeyCode pick_status_button(int16_t x, int16_t y, MouseButtons buttons) {
  KernelPoint point;
  gk_set_point(point, x, y);
  for (size_t i = 0; i < hit_rects.status_button_rects.size(); ++i) {
    if (!gk_point_in_rect(point, hit_rects.status_button_rects[i])) continue;
    // The rectangles, FIELD_KEYS and StatusButton share one order: on the second rectangle a left
    // click gives KEY_F2, anything else 2 (GRAPHICS).
    return buttons == MOUSE_LEFT ? FIELD_KEYS[i] : KeyCode(i + 1);
  }
  return NONE;
}

KeyCode follow_status_line(StatusButton& lit, int16_t x, int16_t y, MouseButtons buttons,
                           int16_t top_row) {
  if (y < top_row) {
    if (lit != NONE) highlight_status_button(NONE);
    lit = NONE;
    return 0;
  }
  const KeyCode picked = pick_status_button(x, y, buttons);
  // Values above SCREEN (3) can only be F keys, which means a click.
  if (picked > SCREEN) return picked;
  const auto field = StatusButton(picked);
  // The comparison with lit avoids a redraw on every event. Between two fields the last one stays
  // lit until the cursor rises above top_row.
  if (field != NONE && field != lit) {
    highlight_status_button(field);
    lit = field;
  }
  return 0;
}

}  // namespace vellomatic
