// SPDX-License-Identifier: MIT
// The graphics mode's buffer tools, splines and fat bits: entering and
// leaving the fat-bit zoom, a putty stretched over the whole drawing area,
// and a spline through 200 points.
#include <cmath>
#include <string>

#include "bench/events/scenario.h"

namespace {

// The text mode's title and mouse menu passed, then the graphics mode.
constexpr const char* GRAPHICS = "key Space Enter F1\n";

// Some drawing to work on: a few rays from the pencil's corner.
std::string some_drawing() {
  return "key Alt+2\nmouse 20 20\ndown left\nmouse 600 40\nmouse 300 180\nmouse 40 170\nup left\n"
         "key 1\n";
}

// 200 points clicked at steps of 3 dots on a slow wave.
std::string spline_points() {
  std::string script = "key Alt+3\n";
  for (int k = 0; k < 200; ++k) {
    const int x = 20 + 3 * k;
    const int y = 100 + int(std::lround(60 * std::sin(k / 10.0)));
    script += "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n";
  }
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "draw/fat-bits-enter-leave",
     .setup = GRAPHICS + some_drawing() + "mouse 280 60\n",
     .measured = "key F Ins Enter F Ins Enter"},
    {.name = "draw/putty-full-screen",
     .setup = GRAPHICS + some_drawing() +
              "type \"C\"\nmouse 20 20\ndown left\nmouse 120 70\nup left\ntype \"P\"\n",
     .measured = "mouse 0 0\ndown left\nmouse 639 186\nup left"},
    {.name = "draw/spline-200-points",
     .setup = GRAPHICS + spline_points(),
     .measured = "key Del"},
});

}  // namespace
