// SPDX-License-Identifier: MIT
// The polygon tool: a star of 100 corners clicked in (untimed), then the
// right button that closes it: the marks erased by the outline in N Erase,
// and the star filled and outlined, or only outlined.
#include <cmath>
#include <string>

#include "bench/events/scenario.h"

namespace {

constexpr const char* INTO_GRAPHICS = "key Space Enter F1";

std::string star_corners(int n) {
  std::string script;
  for (int i = 0; i < n; ++i) {
    const double angle = 6.283185307179586 * i / n, reach = (i & 1) ? 0.45 : 1.0;
    const long x = 320 + std::lround(300 * reach * std::cos(angle));
    const long y = 93 + std::lround(85 * reach * std::sin(angle));
    script += "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n";
  }
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "draw/polygon-100-fill-and-outline",
     .setup = std::string(INTO_GRAPHICS) + " Shift+7\n" + star_corners(100),
     .measured = "click right"},
    {.name = "draw/polygon-100-outline",
     .setup = std::string(INTO_GRAPHICS) + " 7\n" + star_corners(100),
     .measured = "click right"},
});

}  // namespace
