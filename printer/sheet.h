// SPDX-License-Identifier: MIT
#pragma once
// A printed sheet: where the print head struck, in units of 1/2160 inch
// (every spacing the printers know is a whole number of them: 1/72, 1/120,
// 1/144, 1/216 and 1/240 in). x runs from the left margin, y down from the
// top of the sheet's printable area; a dot's position is its centre.
//
// A strike is one bit-image line as the head printed it: its columns, one
// byte each with bit 7 the top pin, `pitch` units apart from `x`; the eight
// pins are 1/72 in apart from `y` down. A printed character is a strike of
// its own, in the printer's draft face.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace printer {

inline constexpr int32_t UNITS_PER_INCH = 2160;
inline constexpr int32_t PIN_PITCH = UNITS_PER_INCH / 72;
inline constexpr int PINS = 8;
inline constexpr int32_t SHEET_WIDTH = UNITS_PER_INCH * 17 / 2;  // 8.5 in
inline constexpr int32_t SHEET_HEIGHT = UNITS_PER_INCH * 11;
inline constexpr int32_t LINE_WIDTH = UNITS_PER_INCH * 8;  // 80 characters, 960 dots
inline constexpr int32_t CHAR_PITCH = UNITS_PER_INCH / 10;  // 10 characters an inch
// Where the sheet's printable area lies on the paper.
inline constexpr int32_t LEFT_MARGIN = UNITS_PER_INCH / 4;
inline constexpr int32_t TOP_MARGIN = UNITS_PER_INCH / 4;

struct Dot {
  int32_t x = 0, y = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
  friend auto operator<=>(const Dot&, const Dot&) = default;
};

struct Strike {
  int32_t x = 0, y = 0;
  int32_t pitch = 0;
  std::vector<uint8_t> columns;
};

struct Sheet {
  std::vector<Strike> strikes;

  // Every dot struck, strike by strike, column by column, top pin first.
  std::vector<Dot> dots() const;
  bool empty() const { return strikes.empty(); }
};

}  // namespace printer
