// SPDX-License-Identifier: MIT
#pragma once
// The kernel's fill patterns and dash styles.
//
// A fill pattern is 8 x 8 dots, eight row bytes top first, most significant
// bit leftmost. It is aligned to the bitmap's dot grid: dot (x, y) takes bit
// 7 - (x & 7) of row y & 7, so patterns of neighbouring fills meet without a
// seam. A dash style is a 16-bit mask walked along a line one step per dot,
// most significant bit first.

#include <array>
#include <cstdint>
#include <string_view>

namespace gk {

inline constexpr int FILL_PATTERN_COUNT = 32;
inline constexpr int DASH_STYLE_COUNT = 8;

using FillPattern = std::array<uint8_t, 8>;

extern const std::array<FillPattern, FILL_PATTERN_COUNT> FILL_PATTERNS;
extern const std::array<std::string_view, FILL_PATTERN_COUNT> FILL_PATTERN_NAMES;
extern const std::array<uint16_t, DASH_STYLE_COUNT> DASH_PATTERNS;
extern const std::array<std::string_view, DASH_STYLE_COUNT> DASH_STYLE_NAMES;

// Numbers outside 0..31 wrap (n & 31), as do dash styles outside 0..7.
inline const FillPattern& fill_pattern(int n) { return FILL_PATTERNS[size_t(n & 31)]; }
inline uint16_t dash_pattern(int n) { return DASH_PATTERNS[size_t(n & 7)]; }

}  // namespace gk
