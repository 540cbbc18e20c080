// SPDX-License-Identifier: MIT
// The "Bit Mapped Font Options" box.

#include "programs/text/fonts/map_font_options.h"

#include <array>
#include <string_view>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/text/fonts/box_drawing.h"
#include "programs/text/metrics.h"
#include "programs/text/text_mode.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

// Runs a modal box that edits text_settings directly, with no working copy to throw away.
// map_font_options_box draws the fixed texts and current values, then run_map_keys looks each key
// up in MAP_KEYS, calls its change function and then its redraw function. Most of those redraws go
// through show_map_options, which rewrites the labels, brings map_proportional up to date and ends
// with the sample. The key that ends the loop decides whether the chosen slot is finally selected
// as the current font.
constexpr ScreenArea SAMPLE_FRAME{400, 29, 620, 162};
// One dot inside SAMPLE_FRAME on all four sides, so that erasing the sample leaves the frame
// standing.
constexpr ScreenArea SAMPLE_AREA{401, 30, 619, 161};

// Bytes of a bit-mapped font image that the box shows.
constexpr uint32_t FONT_CELL_WIDTH = 86;
constexpr uint32_t FONT_CELL_HEIGHT = 88;

constexpr int16_t PATH_STEP = 900;
// Highest path kept before wrapping; the four values 0, 900, 1800 and 2700 divide by PATH_STEP
// into the indexes 0..3 of PATH_LABELS.
constexpr int16_t PATH_LAST = 2700;
constexpr int16_t UNDERLINE_KINDS = 4;  // 0 off, 1..3
constexpr int16_t SPACE_WIDTH_MIN = 2;
constexpr int16_t SPACE_WIDTH_MAX = 80;
constexpr int16_t WRITE_MODES = 8;

constexpr int16_t SAMPLE_X = 430;
constexpr int16_t SAMPLE_P_X = 434;  // plus the cell width
constexpr int16_t SAMPLE_BASELINE = 132;

constexpr CellText FIXED_TEXTS[] = {
    {19, 2, "Bit Mapped Font Options"},
    {25, 4, "F1-> Bold"},
    {25, 5, "F2-> Strikout"},
    {25, 6, "F3-> Italics"},
    {20, 9, "F4 -> Underline:"},
    {20, 10, "F5 -> Under gap:"},
    {20, 11, "F6 -> Path:"},
    {20, 12, "F7 ->"},
    {20, 13, "F8 ->"},
    {20, 14, "F9/Alt F9 Space Width:"},
    {20, 16, "Write Mode:"},
    {20, 17, "F10->"},
    {15, 19, "ENTER to proceed or ESC to exit."},
};

// Indexed by map_write_mode. The names are padded to 15 characters so that a new one covers the
// whole of the one before it.
constexpr std::array<std::string_view, WRITE_MODES> WRITE_MODE_NAMES = {
    "Normal Replace ", "Normal Overlay ", "Normal Invert  ", "Normal Erase   ",
    "Inverse Replace", "Inverse Overlay", "Inverse Invert ", "Inverse Erase  ",
};

// Indexed by map_path / 900.
constexpr std::array<std::string_view, 4> PATH_LABELS = {
    "<R> u  l  d ", " r <U> l  d ", " r  u <L> d ", " r  u  l <D>"};

constexpr std::array<std::string_view, UNDERLINE_KINDS> UNDERLINE_LABELS = {"Off", "<1>", "<2>",
                                                                            "<3>"};

constexpr std::string_view ITALICS_HINT = "Use Normal Overlay with Italics";
constexpr std::string_view ITALICS_HINT_BLANK = "                               ";
// The blank string is drawn over the hint to remove it; if it were shorter, the end of the hint
// would stay on the screen.
static_assert(ITALICS_HINT.size() == ITALICS_HINT_BLANK.size());
constexpr int16_t ITALICS_HINT_X = 120;
constexpr int16_t ITALICS_HINT_Y = 60;

// A value the box keeps in range shows its label; anything else shows
// nothing rather than reading past the table.
template <size_t N>
std::string_view label_of(const std::array<std::string_view, N>& labels, int index) {
  // The sign is tested before the cast, because a negative index turned into size_t would become a
  // huge number.
  return index >= 0 && size_t(index) < N ? labels[size_t(index)] : std::string_view{};
}

std::string_view on_off(int16_t style_bit) {
  return (text_settings.map_style & style_bit) ? "On " : "Off";
}

pc::FarPtr shown_slot() {
  return text_settings.elected ? buffers.elected_map_font : buffers.default_map_font;
}

// Font header bytes are read as signed: a stored 244 comes back as -12, which
// draw_two_digits_at_cell shows as 12.
int shown_byte(uint32_t offset) {
  return int8_t(pc_memory().read8(shown_slot().linear() + offset));
}

// The sample follows the rules of typing with the cell of the current font,
// which the box does not read again before it closes: after F7 the large-font
// rule and the place of the 'p' still go by the font the box was opened with.
void set_sample_attributes() {
  set_mapped_attributes(metrics::large_elected());
  gk_set_text_mode(text_settings.map_write_mode);
}

void draw_char_at(int16_t x, int16_t y, char c) {
  gk_move_to(x, y);
  gk_draw_char(int16_t(c));
}

// The key table: each key changes one setting, then redraws what shows it.
void toggle_style(int16_t bit) { text_settings.map_style = int16_t(text_settings.map_style ^ bit); }

void toggle_bold() { toggle_style(STYLE_BOLD); }
void toggle_strikeout() { toggle_style(STYLE_STRIKEOUT); }
void toggle_italics() { toggle_style(STYLE_ITALIC); }
void toggle_proportional() { toggle_style(STYLE_PROPORTIONAL); }

void next_underline() {
  TextSettings& s = text_settings;
  s.underline = int16_t((s.underline + 1) % UNDERLINE_KINDS);
  // Keeps STYLE_UNDERLINE set exactly when underline is not 0. From 3, the step gives (3 + 1) % 4
  // = 0 and the bit is cleared; from 0 it gives 1 and the bit is set.
  if (s.underline != 0)
    s.map_style = int16_t(s.map_style | STYLE_UNDERLINE);
  else
    s.map_style = int16_t(s.map_style & ~STYLE_UNDERLINE);
}

void next_under_gap() {
  text_settings.under_gap = int16_t((text_settings.under_gap + 1) % UNDERLINE_KINDS);
}

void next_path() {
  const int16_t path = int16_t(text_settings.map_path + PATH_STEP);
  // 2700 + 900 = 3600 lies past the last path, so the cycle starts again at 0.
  text_settings.map_path = path > PATH_LAST ? int16_t(0) : path;
}

// Changes the slot setting, font_kind and the kernel's font together. The kernel font set here
// lasts only until the redraw that follows, since show_map_options selects the default map font
// for its labels.
void toggle_slot() {
  text_settings.elected = int16_t(text_settings.elected ? 0 : 1);
  if (text_settings.elected) {
    font_kind = ELECTED_MAP;
    gk_set_font(buffers.elected_map_font);
  } else {
    font_kind = DEFAULT_MAP;
    gk_set_font(buffers.default_map_font);
  }
}

void wider_space() {
  const int16_t width = int16_t(text_settings.space_width + 1);
  // Wraps from the top to the bottom of the range: 80 + 1 = 81 gives 2.
  text_settings.space_width = width > SPACE_WIDTH_MAX ? SPACE_WIDTH_MIN : width;
}

void narrower_space() {
  const int16_t width = int16_t(text_settings.space_width - 1);
  // Wraps the other way: 2 - 1 = 1 gives 80.
  text_settings.space_width = width < SPACE_WIDTH_MIN ? SPACE_WIDTH_MAX : width;
}

void next_write_mode() {
  text_settings.map_write_mode = int16_t((text_settings.map_write_mode + 1) % WRITE_MODES);
}

// One row of the key table; change must run before redraw, because the redraw functions take what
// they show from text_settings.
struct MapKey {
  KeyCode key;
  void (*change)();
  void (*redraw)();
};

// The space width keys redraw just their two digits, which show_map_options does not draw. The
// redraw functions can be named here ahead of their definitions because the header declares them.
constexpr MapKey MAP_KEYS[] = {
    {KEY_F1, toggle_bold, show_map_options},
    {KEY_F2, toggle_strikeout, show_map_options},
    {KEY_F3, toggle_italics, show_map_options},
    {KEY_F4, next_underline, show_map_options},
    {KEY_F5, next_under_gap, show_map_options},
    {KEY_F6, next_path, show_map_options},
    {KEY_F7, toggle_slot, show_map_options},
    {KEY_F8, toggle_proportional, show_map_options},
    {KEY_F9, wider_space, show_space_width},
    {KEY_ALT_F9, narrower_space, show_space_width},
    {KEY_F10, next_write_mode, show_map_options},
};

// Runs the key loop until ENTER or ESC and returns which.
KeyCode run_map_keys() {
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER || key == KEY_ESC) return key;
    if (key == KEY_CTRL_PRTSC) {
      print_screen_key();
      continue;
    }
    // A key without a row falls through and the next one is read. The loop does not stop at a
    // match, so a key listed twice would make both changes.
    for (const MapKey& entry : MAP_KEYS) {
      if (entry.key != key) continue;
      entry.change();
      entry.redraw();
    }
  }
}

void draw_fixed_texts() {
  draw_cell_texts(FIXED_TEXTS);
  frame_area(SAMPLE_FRAME);
}

}  // namespace

void show_map_options() {
  const TextSettings& s = text_settings;
  gk_set_underline_gap(0);
  // After F7 the kernel may hold the elected font, so the default one is selected before any label
  // is drawn.
  gk_set_font(buffers.default_map_font);
  draw_text_at_cell(21, 4, on_off(STYLE_BOLD));
  draw_text_at_cell(21, 5, on_off(STYLE_STRIKEOUT));
  draw_text_at_cell(21, 6, on_off(STYLE_ITALIC));
  gk_move_to(ITALICS_HINT_X, ITALICS_HINT_Y);
  gk_draw_string((s.map_style & STYLE_ITALIC) ? ITALICS_HINT : ITALICS_HINT_BLANK);
  draw_text_at_cell(36, 9, label_of(UNDERLINE_LABELS, s.underline));
  draw_text_at_cell(36, 10, label_of(UNDERLINE_LABELS, s.under_gap));
  // The remainder test is needed because division rounds down: a path of 450 would otherwise give
  // index 0 and be labelled as path 0.
  draw_text_at_cell(31, 11,
                    s.map_path % PATH_STEP == 0 ? label_of(PATH_LABELS, s.map_path / PATH_STEP)
                                                : std::string_view{});
  draw_text_at_cell(26, 12, s.elected ? "Elected Map Font" : "Default Map Font");
  const bool proportional = (s.map_style & STYLE_PROPORTIONAL) != 0;
  // This redraw also updates a setting: toggle_proportional flips only the style bit, and
  // map_proportional is derived from that bit here.
  text_settings.map_proportional = proportional ? MAP_PROPORTIONAL : int16_t(0);
  draw_text_at_cell(26, 13, proportional ? "Proportional" : "Fixed Space ");
  draw_text_at_cell(26, 17, label_of(WRITE_MODE_NAMES, s.map_write_mode));
  show_map_sample();
}

void show_map_sample() {
  erase_area(SAMPLE_AREA);
  draw_text_at_cell(53, 5, "Height:");
  draw_two_digits_at_cell(60, 5, shown_byte(FONT_CELL_HEIGHT));
  draw_text_at_cell(65, 5, "Width:");
  draw_two_digits_at_cell(71, 5, shown_byte(FONT_CELL_WIDTH));
  // The slot's font is selected after the height and width are written, so that those stay in the
  // font the caller had set.
  gk_set_font(shown_slot());
  set_sample_attributes();
  draw_char_at(SAMPLE_X, SAMPLE_BASELINE, 'A');
  // Leaves 4 dots between the cells: with a cell width of 12 the 'A' takes 430..441 and the 'p'
  // starts at 446.
  draw_char_at(int16_t(SAMPLE_P_X + metrics::w()), SAMPLE_BASELINE, 'p');
  // Keeps the style, path and write mode of the sample from carrying over into the labels drawn
  // next.
  reset_text_attributes();
}

void show_space_width() { draw_two_digits_at_cell(42, 14, text_settings.space_width); }

void map_font_options_box() {
  open_framed_menu(94, 4, 400, 162);
  draw_fixed_texts();
  show_map_options();
  show_space_width();
  const KeyCode outcome = run_map_keys();
  leave_menu();
  // On ESC the changes stay in text_settings, since the keys wrote them there directly; only the
  // final font selection is skipped.
  if (outcome != KEY_ENTER) return;
  font_kind = text_settings.elected ? ELECTED_MAP : DEFAULT_MAP;
  select_current_font();
}

}  // namespace vellomatic
