// SPDX-License-Identifier: MIT
// The "Stroked Font Options" box.

#include "programs/text/fonts/stroke_font_options.h"

#include <string_view>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/text/fonts/box_drawing.h"
#include "programs/text/fonts/box_text.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

// Runs a modal box that edits the stroked font's fields of text_settings in place. draw_box paints
// the texts, values and both samples, then run_stroke_keys offers each key first to the step table
// and then to the toggles. A step goes through step_value, which stores the wrapped number before
// redrawing its digits and its sample. The samples set the kernel's character size for themselves,
// so stroke_font_options_box sets the size from the settings again before stroked typing goes on.
constexpr ScreenArea SIZE_FRAME{488, 12, 631, 154};
constexpr ScreenArea SIZE_AREA{489, 13, 630, 153};
constexpr ScreenArea SLANT_FRAME{400, 122, 488, 154};
// The two frames share the edge at x 488; the areas stop at 487 and start at 489, so erasing
// either sample keeps that edge.
constexpr ScreenArea SLANT_AREA{401, 123, 487, 153};

constexpr int DIGITS_COLUMN = 37;
constexpr int LABEL_COLUMN = 23;
constexpr int BOX_TEXT_ROW = 5;
constexpr int OVERLAY_ROW = 6;
constexpr int STYLE_ROW = 7;

constexpr int16_t SLANT_SAMPLE_X = 440;
constexpr int16_t SLANT_SAMPLE_Y = 142;
// A fixed size, so that this sample changes with slant and direction but not with the chosen
// height and width.
constexpr int16_t SLANT_SAMPLE_WIDTH = 12;
constexpr int16_t SLANT_SAMPLE_HEIGHT = 8;
constexpr int16_t SIZE_SAMPLE_X = 498;
constexpr int16_t SIZE_SAMPLE_Y = 142;

constexpr CellText FIXED_TEXTS[] = {
    {21, 3, "Stroked Font Options"},
    {18, 5, "F1->"},
    {18, 6, "F2->"},
    {18, 7, "F3->"},
    {15, 9, "H/Alt H   Height          pts."},
    {15, 10, "W/Alt W   Width           pts."},
    {15, 11, "S/Alt S   Slant           degs."},
    {15, 12, "D/Alt D   Direction       degs."},
    {15, 14, "Use OVERLAY when Slant or Angle"},
    {15, 15, "functions are other than 0 deg."},
    {15, 18, "ENTER to proceed or ESC to exit."},
};

// A value the step keys move through a closed range, wrapping at both ends,
// with the row of its digits and the sample that shows it.
struct SteppedValue {
  // A pointer to member lets step_value serve all four settings with the same code.
  int16_t TextSettings::*field;
  int16_t low, high;
  int row;
  void (*sample)();
};

// The rows 9 to 12 must match the rows of the H, W, S and D lines in FIXED_TEXTS, or the digits
// land beside the wrong label.
constexpr SteppedValue HEIGHT{&TextSettings::stroke_height, 1, 180, 9, show_size_sample};
constexpr SteppedValue WIDTH{&TextSettings::stroke_width, 1, 200, 10, show_size_sample};
constexpr SteppedValue SLANT{&TextSettings::stroke_slant, 0, 360, 11, show_slant_sample};
constexpr SteppedValue DIRECTION{&TextSettings::stroke_direction, 0, 360, 12, show_slant_sample};

// The step keys, told by their whole codes: upper and lower case step up,
// Alt steps down.
struct StepKey {
  KeyCode key;
  const SteppedValue* value;
  int16_t step;
};

constexpr StepKey STEP_KEYS[] = {
    {0x2348, &HEIGHT, +1}, {0x2368, &HEIGHT, +1}, {0x2300, &HEIGHT, -1},
    {0x1157, &WIDTH, +1},  {0x1177, &WIDTH, +1},  {0x1100, &WIDTH, -1},
    {0x1F53, &SLANT, +1},  {0x1F73, &SLANT, +1},  {0x1F00, &SLANT, -1},
    {0x2044, &DIRECTION, +1}, {0x2064, &DIRECTION, +1}, {0x2000, &DIRECTION, -1},
};

void step_value(const SteppedValue& v, int16_t step) {
  int16_t& field = text_settings.*v.field;
  // Computed as int and wrapped before it is stored: height 180 + 1 = 181 gives 1, and 1 - 1 = 0
  // gives 180. The angles accept both 0 and 360, so 360 steps up to 0 and 0 steps down to 360.
  const int next = field + step;
  field = next > v.high ? v.low : next < v.low ? v.high : int16_t(next);
  show_three_digits(field, v.row);
  v.sample();
}

void show_box_text_label() {
  draw_text_at_cell(LABEL_COLUMN, BOX_TEXT_ROW, text_settings.box_text ? "<Box Text>" : "<Standard>");
}

void show_overlay_label() {
  draw_text_at_cell(LABEL_COLUMN, OVERLAY_ROW, text_settings.stroke_overlay ? "<Overlay>" : "<Replace>");
}

// The trailing blank makes both labels 14 characters long, so that either one covers the other.
void show_style_label() {
  draw_text_at_cell(LABEL_COLUMN, STYLE_ROW,
                    text_settings.stroke_style ? "<Proportional>" : "<Fixed space> ");
}

// Writes only 0 or 1. That matters because show_slant_sample and stroke_font_options_box compare
// their flags with 1, while the labels accept any nonzero value.
void toggle(int16_t& flag) { flag = int16_t(flag ? 0 : 1); }

// The toggles of the function keys; each redraws its label (and Overlay the
// slant sample, which it changes).
bool run_toggle_key(KeyCode key) {
  TextSettings& s = text_settings;
  switch (key) {
    case KEY_F1:
      toggle(s.box_text);
      show_box_text_label();
      return true;
    case KEY_F2:
      toggle(s.stroke_overlay);
      show_overlay_label();
      show_slant_sample();
      return true;
    case KEY_F3:
      // Holds the style bit itself rather than 1, which is why toggle is not used here.
      s.stroke_style = s.stroke_style ? int16_t(0) : STYLE_PROPORTIONAL;
      show_style_label();
      return true;
    default:
      return false;
  }
}

// Returns false when the key has no row in STEP_KEYS, which lets run_stroke_keys try the toggles.
bool run_step_key(KeyCode key) {
  for (const StepKey& entry : STEP_KEYS) {
    if (entry.key != key) continue;
    step_value(*entry.value, entry.step);
    return true;
  }
  return false;
}

// Runs the key loop until ENTER or ESC and returns which.
KeyCode run_stroke_keys() {
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER || key == KEY_ESC) return key;
    if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
      continue;
    }
    if (!run_step_key(key)) run_toggle_key(key);
  }
}

void draw_box() {
  open_framed_menu(94, 12, 400, 154);
  draw_cell_texts(FIXED_TEXTS);
  frame_area(SIZE_FRAME);
  frame_area(SLANT_FRAME);
  show_box_text_label();
  show_overlay_label();
  show_style_label();
  // Draws the digits without step_value, so the settings stay unchanged and each sample is drawn
  // once, after the loop.
  for (const SteppedValue* v : {&HEIGHT, &WIDTH, &SLANT, &DIRECTION})
    show_three_digits(text_settings.*v->field, v->row);
  show_slant_sample();
  show_size_sample();
}

void set_stroked_size() {
  gk_set_char_size(text_settings.stroke_width, text_settings.stroke_height);
}

}  // namespace

void show_three_digits(int value, int row) { draw_three_digits_at_cell(DIGITS_COLUMN, row, value); }

void show_slant_sample() {
  erase_area(SLANT_AREA);
  if (text_settings.stroke_overlay == 1) {
    // The settings hold whole degrees and the kernel takes tenths: 45 becomes 450, and the highest
    // value, 360, becomes 3600, which fits int16_t.
    gk_set_text_path(int16_t(10 * text_settings.stroke_direction));
    gk_set_text_slant(int16_t(10 * text_settings.stroke_slant));
  } else {
    gk_set_text_path(0);
    gk_set_text_slant(0);
  }
  gk_set_font(buffers.stroked_font);
  gk_move_to(SLANT_SAMPLE_X, SLANT_SAMPLE_Y);
  gk_set_char_size(SLANT_SAMPLE_WIDTH, SLANT_SAMPLE_HEIGHT);
  gk_draw_char('A');
  reset_text_attributes();
}

void show_size_sample() {
  erase_area(SIZE_AREA);
  gk_move_to(SIZE_SAMPLE_X, SIZE_SAMPLE_Y);
  // The size is shown upright and level even in Overlay, so slant and direction do not affect this
  // sample.
  gk_set_text_path(0);
  gk_set_text_slant(0);
  gk_set_font(buffers.stroked_font);
  set_stroked_size();
  gk_draw_char('A');
  reset_text_attributes();
}

void stroke_font_options_box() {
  draw_box();
  const KeyCode outcome = run_stroke_keys();
  leave_menu();
  if (outcome != KEY_ENTER) {
    // The samples leave their own sizes in the kernel; a stroked font in use
    // goes on typing at the size the settings give.
    if (font_kind == STROKED) set_stroked_size();
    return;
  }
  font_kind = STROKED;
  gk_set_font(buffers.stroked_font);
  // The line entry draws at the size already in force, so the size is set before box_text_entry
  // and once more after it for the typing that follows.
  set_stroked_size();
  if (text_settings.box_text != 1) return;
  box_text_entry();
  set_stroked_size();
}

}  // namespace vellomatic
