// SPDX-License-Identifier: MIT
#include "printer/render.h"

#include "printer/dot_runs.h"

namespace printer {

// Strokes each strike on its own, so that ink builds up where strikes overlap, while overlaps
// within one strike are inked once. Round caps give runs round ends.
void draw_sheet(cairo_t* cr, const Sheet& sheet) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, INK_ALPHA);
  cairo_set_line_width(cr, DOT_DIAMETER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Strike& s : sheet.strikes) {
    for_each_run(s, [cr](const DotRun& r) {
      cairo_move_to(cr, r.x0, r.y);
      cairo_line_to(cr, r.x1, r.y);
    });
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace printer
