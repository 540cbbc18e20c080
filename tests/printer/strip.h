// SPDX-License-Identifier: MIT
#pragma once
// The dots of a run of sheets as they lie down the paper strip.

#include <algorithm>
#include <vector>

#include "printer/sheet.h"

namespace printer::testing {

// Every dot whose centre is on its sheet, y down the strip from the first
// sheet's top of form: a dot split at a perforation counts once, on the
// sheet that holds its centre.
inline std::vector<Dot> strip_dots(const std::vector<Sheet>& sheets) {
  std::vector<Dot> out;
  for (size_t i = 0; i < sheets.size(); ++i)
    for (const Dot& d : sheets[i].dots()) {
      const int32_t on_paper = d.y + TOP_MARGIN;
      if (on_paper >= 0 && on_paper < SHEET_HEIGHT) out.push_back({d.x, d.y + int32_t(i) * SHEET_HEIGHT});
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace printer::testing
