// SPDX-License-Identifier: MIT
#pragma once
// The "Bit Mapped Font Options" box (F2 of the text mode): bold, strikeout,
// italics, underline and its gap, the text path, the font slot, fixed or
// proportional spacing, the space width of the elected font and the write
// mode, with a sample of the chosen slot drawn with those settings.
//
// Every change made in the box is kept, whether it closes with ENTER or ESC;
// only ENTER makes the slot chosen in the box the font the text mode types
// with.

namespace vellomatic {

// The box. The text mode's F2 reaches it through map_font_options.
void map_font_options_box();

// Redraws every value of the box and the sample.
void show_map_options();
// Redraws the sample area: the slot's height and width, then 'A' and 'p'.
void show_map_sample();
// Redraws the two digits of space_width.
void show_space_width();

}  // namespace vellomatic
