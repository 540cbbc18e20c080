// SPDX-License-Identifier: MIT
#pragma once
// The printing settings of the run: layout, copies, printer type, quality,
// Double V, position and the line-feed switch. The printing menus change
// them; the jobs read them. They persist while the program runs and start
// from these values.

#include <cstdint>

namespace vellomatic {

enum PrintLayout : int16_t {
  FULL_PAGE = 1,
  FULL_SCREEN = 2,
  FREE_FORM = 3,
  LABEL_4_X_1_7_16 = 4,
  LABEL_3_1_2_X_15_16 = 5,
  LANDSCAPE = 6,
};

enum PrinterType : int16_t {
  EPSON_960 = 0,
  EPSON_1920 = 1,
  GEMINI_10X = 2,
  IBM = 3,
};

enum FullPageQuality : uint8_t {
  NORMAL_960 = 0,
  DOUBLE_V_960 = 1,
  NLASERQ_1920 = 2,
};

inline constexpr int16_t COPIES_MIN = 1;
inline constexpr int16_t COPIES_MAX = 999;

struct PrintSettings {
  PrintLayout layout = FULL_PAGE;
  int16_t copies = 1;
  PrinterType printer_type = EPSON_1920;
  FullPageQuality full_page_quality = NORMAL_960;
  bool double_v = false;
  bool actual_position = false;  // off: the region starts at the left margin
  bool linefeed_off = false;     // on: no line feed between passes
};

extern PrintSettings print_settings;

void reset_print_settings();

}  // namespace vellomatic
