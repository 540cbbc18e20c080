// SPDX-License-Identifier: MIT
#pragma once
// The "Stroked Font Options" box (F3 of the text mode): the height, width,
// slant and direction of the stroked font, Standard or Box Text typing,
// Overlay or Replace, and proportional or fixed spacing, with a sample of
// the size and one of the slant and direction.
//
// Every change made in the box is kept, whether it closes with ENTER or ESC;
// only ENTER makes the stroked font the one the text mode types with, and
// with Box Text chosen it goes on to the line entry.

namespace vellomatic {

// The box. The text mode's F3 reaches it through stroke_font_options.
void stroke_font_options_box();

// Draws a value 0..999 as three digits at cells (37, row), (38, row) and
// (39, row).
void show_three_digits(int value, int row);
// The 'A' of the slant sample: slanted and turned in Overlay, upright in
// Replace.
void show_slant_sample();
// The 'A' of the size sample, at the chosen height and width.
void show_size_sample();

}  // namespace vellomatic
