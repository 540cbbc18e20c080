#include "printer/render.h"

namespace printer {

namespace {

// The dots of one pin row of a strike as horizontal runs: columns closer
// than a dot's width merge into one stroke with round ends, which covers
// what their overlapping circles cover; wider-spaced columns stay single
// dots (zero-length strokes, which round caps draw as circles).
void add_pin_row(cairo_t* cr, const Strike& s, int pin) {
  const uint8_t bit = uint8_t(0x80 >> pin);
  const double y = s.y + pin * PIN_PITCH;
  const bool merge = s.pitch < DOT_DIAMETER;
  const size_t n = s.columns.size();
  for (size_t c = 0; c < n;) {
    if (!(s.columns[c] & bit)) {
      ++c;
      continue;
    }
    size_t last = c;
    if (merge)
      while (last + 1 < n && (s.columns[last + 1] & bit)) ++last;
    cairo_move_to(cr, s.x + double(c) * s.pitch, y);
    cairo_line_to(cr, s.x + double(last) * s.pitch, y);
    c = last + 1;
  }
}

void draw_strike(cairo_t* cr, const Strike& s) {
  for (int pin = 0; pin < PINS; ++pin) add_pin_row(cr, s, pin);
  cairo_stroke(cr);
}

}  // namespace

void draw_sheet(cairo_t* cr, const Sheet& sheet) {
  cairo_save(cr);
  // Dots are centred on their positions; the printable area starts at the
  // margins.
  cairo_translate(cr, LEFT_MARGIN, TOP_MARGIN);
  cairo_set_source_rgba(cr, 0, 0, 0, INK_ALPHA);
  cairo_set_line_width(cr, DOT_DIAMETER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Strike& s : sheet.strikes) draw_strike(cr, s);
  cairo_restore(cr);
}

}  // namespace printer
