// SPDX-License-Identifier: MIT
#pragma once
// The text mode's settings and cursor, alive for the whole run: the metrics
// of the current bit-mapped font, the bit-mapped and stroked text settings
// and the cursor rules. Boxes save and restore the cursor and the font kind;
// everything else persists across boxes and the graphics mode.

#include <cstdint>

namespace vellomatic {

enum FontKind : uint8_t {
  DEFAULT_MAP = 0,
  STROKED = 1,
  ELECTED_MAP = 2,
};

// Text-face bits of the bit-mapped settings.
inline constexpr int16_t STYLE_BOLD = 0x01;
inline constexpr int16_t STYLE_ITALIC = 0x02;
inline constexpr int16_t STYLE_UNDERLINE = 0x04;
inline constexpr int16_t STYLE_STRIKEOUT = 0x08;
inline constexpr int16_t STYLE_PROPORTIONAL = 0x80;

inline constexpr int16_t MAP_PROPORTIONAL = 99;  // map_proportional when spacing is proportional
inline constexpr int16_t RIGHT_LIMIT = 639;
inline constexpr int16_t DOT_DOWN_LIMIT = 329;

struct TextSettings {
  // Metrics of the current bit-mapped font, read from its image by
  // select_current_font (signed bytes 86, 88, 92 and 94).
  int8_t cell_width = 8;
  int8_t cell_height = 8;
  int8_t ascent = 0;
  int8_t descent = 0;

  // Bit-mapped text.
  int16_t map_style = STYLE_PROPORTIONAL;
  int16_t map_proportional = MAP_PROPORTIONAL;
  int16_t underline = 0;
  int16_t under_gap = 0;
  int16_t map_path = 0;  // 0, 900, 1800, 2700 tenths of a degree
  int16_t map_write_mode = 0;
  int16_t elected = 0;
  int16_t space_width = 0;  // set from the elected font at start-up

  // Stroked text.
  int16_t stroke_height = 16;
  int16_t stroke_width = 24;
  int16_t stroke_slant = 0;
  int16_t stroke_direction = 0;
  int16_t stroke_overlay = 1;
  int16_t box_text = 0;
  int16_t stroke_style = STYLE_PROPORTIONAL;

  // Cursor rules.
  int16_t anchor = 0;
  int16_t margin_on = 0;
  int16_t margin_x = 0;
  int16_t margin_window_col = 0;
  int16_t tab_index = 0;
};

extern TextSettings text_settings;

// The text cursor in screen dots; text_y is the baseline of the line.
extern int16_t text_x;
extern int16_t text_y;
inline constexpr int16_t TEXT_X_START = 0;
inline constexpr int16_t TEXT_Y_START = 8;

extern FontKind font_kind;

// Puts the settings, the cursor and the font kind back to their start values.
void reset_text_settings();

}  // namespace vellomatic
