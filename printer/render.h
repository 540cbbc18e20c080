// SPDX-License-Identifier: MIT
#pragma once
// Sheets drawn as they would look on paper: every dot round, of the pin's
// size (1/72 in), at its exact position, in an ink that is not quite black,
// so that a dot struck twice (Double V, quadruple density) comes out darker
// and fuller. PDF (libharu) and PNG (cairo, libpng) draw the same runs of
// dots (printer/dot_runs.h).

#include <cairo.h>

#include <filesystem>
#include <span>
#include <stdexcept>

#include "printer/dot_runs.h"
#include "printer/sheet.h"

namespace printer {

inline constexpr int PNG_DOTS_PER_INCH = 300;

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Draws the ink of `sheet` (the paper is left as it is) in a user space
// already in sheet units (1/2160 in), the paper's top-left corner at the
// origin.
void draw_sheet(cairo_t* cr, const Sheet& sheet);

// The name of sheet `number` (from 1) of a PNG output named `file`:
// out.png gives out-1.png, out-2.png, ...
std::filesystem::path sheet_png_file(const std::filesystem::path& file, size_t number);

// One sheet as an 8-bit grey PNG of 8.5 x 11 in at PNG_DOTS_PER_INCH, with
// its resolution recorded so that it prints at its true size.
void write_png(const std::filesystem::path& file, const Sheet& sheet);

}  // namespace printer
