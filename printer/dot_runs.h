// SPDX-License-Identifier: MIT
#pragma once
// The dots of a sheet as the renderers draw them: strike by strike, pin row
// by pin row, as runs of columns. Columns closer than a dot's width merge
// into one run, drawn as a line with round ends, which covers what their
// overlapping circles cover; wider-spaced columns stay single dots (runs of
// length 0, which round ends draw as circles). All positions are in sheet
// units from the paper's top-left corner.

#include <functional>

#include "printer/sheet.h"

namespace printer {

inline constexpr double DOT_DIAMETER = PIN_PITCH;  // units: a pin's size, 1/72 in
inline constexpr double INK_ALPHA = 0.78;         // a dot struck twice comes out darker

struct DotRun {
  double x0, x1, y;
};

// Calls `run` for every run of `strike`; one strike is one coat of ink.
void for_each_run(const Strike& strike, const std::function<void(const DotRun&)>& run);

}  // namespace printer
