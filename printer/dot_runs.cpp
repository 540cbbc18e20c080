// SPDX-License-Identifier: MIT
#include "printer/dot_runs.h"

namespace printer {

// Scans each pin's bit across the strike's columns and reports set stretches in sheet units;
// columns 1/120 in apart merge, those 1/60 in apart do not.
void for_each_run(const Strike& s, const std::function<void(const DotRun&)>& run) {
  const bool merge = s.pitch < DOT_DIAMETER;
  const size_t n = s.columns.size();
  for (int pin = 0; pin < PINS; ++pin) {
    const uint8_t bit = uint8_t(0x80 >> pin);
    const double y = TOP_MARGIN + s.y + pin * PIN_PITCH;
    for (size_t c = 0; c < n; ++c) {
      if (!(s.columns[c] & bit)) continue;
      size_t last = c;
      if (merge)
        while (last + 1 < n && (s.columns[last + 1] & bit)) ++last;
      run({LEFT_MARGIN + s.x + double(c) * s.pitch, LEFT_MARGIN + s.x + double(last) * s.pitch, y});
      // The loop's increment then resumes just past the run.
      c = last;
    }
  }
}

}  // namespace printer
