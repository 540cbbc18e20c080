// SPDX-License-Identifier: MIT
#include "printer/sheet.h"

namespace printer {

// Turns set bits into dot centres: a column of 0x81 at y 0 gives dots at y 0 and 7 * 30 = 210.
std::vector<Dot> Sheet::dots() const {
  std::vector<Dot> out;
  for (const Strike& s : strikes)
    for (std::size_t c = 0; c < s.columns.size(); ++c)
      for (int pin = 0; pin < PINS; ++pin)
        if (s.columns[c] & (0x80 >> pin))
          out.push_back({s.x + int32_t(c) * s.pitch, s.y + pin * PIN_PITCH});
  return out;
}

}  // namespace printer
