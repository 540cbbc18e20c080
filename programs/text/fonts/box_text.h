// SPDX-License-Identifier: MIT
#pragma once
// Box Text: a line of up to 70 characters typed into a one-line box and then
// drawn by the kernel as one text in the stroked font at the text cursor,
// which does not move.

#include <cstdint>

namespace vellomatic {

inline constexpr int16_t BOX_TEXT_LENGTH = 70;

// The line entry that follows ENTER in the stroked font box when Box Text
// is chosen. ENTER draws the line; ESC draws nothing.
void box_text_entry();

}  // namespace vellomatic
