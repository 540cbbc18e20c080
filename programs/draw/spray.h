// SPDX-License-Identifier: MIT
#pragma once
// The spray can's 17 patterns of 11 x 11 dots: scattered sprays of falling
// density (0..3) and shapes (crosses, diamonds, lines, frames, a ring,
// stars). The spray is the same every time; nothing is random.

#include <array>
#include <cstdint>

namespace vellomatic {

inline constexpr int SPRAY_PATTERN_COUNT = 17;
inline constexpr int SPRAY_SIZE = 11;

// Rows top first; bit 10 of a row is its leftmost dot.
extern const std::array<std::array<uint16_t, SPRAY_SIZE>, SPRAY_PATTERN_COUNT> SPRAY_PATTERNS;

bool spray_dot(int n, int row, int column);
// The dots of pattern n with the mask's top left at (x, y).
void plot_spray_mask(int16_t x, int16_t y, int n);
// The pattern around (x, y) with the current pen, then the pen at (x, y);
// n outside 0..16 draws nothing.
void draw_spray(int16_t x, int16_t y, int n);

}  // namespace vellomatic
