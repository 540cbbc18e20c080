// SPDX-License-Identifier: MIT
// The graphics mode: a rubber band dragged over 1,000 positions, a pencil
// stroke, the menus stepped through by keys and a solid fill of the whole
// empty drawing area (about 120,000 dots, each read and set through the
// kernel).
#include <string>

#include "bench/events/scenario.h"

namespace {

constexpr const char* INTO_GRAPHICS = "key Space Enter F1";

std::string band_drag(int moves) { return "mouse 20 20\ndown left\n" + bench::mouse_zigzag(moves) + "up left\n"; }

std::string pencil_stroke(int moves) {
  std::string script = "mouse 100 100\ndown left\n";
  for (int i = 0; i < moves; ++i)
    script += "mouse " + std::to_string(100 + i) + " " + std::to_string(100 + (i * 3) % 40) + "\n";
  return script + "up left\n";
}

const bool added = bench::add_scenarios({
    {.name = "draw/rubber-band-rectangle",
     .setup = std::string(INTO_GRAPHICS) + " 4",
     .measured = band_drag(1000)},
    {.name = "draw/rubber-band-oval",
     .setup = std::string(INTO_GRAPHICS) + " 6",
     .measured = band_drag(1000)},
    {.name = "draw/pencil-stroke", .setup = INTO_GRAPHICS, .measured = pencil_stroke(300)},
    {.name = "draw/menus",
     .setup = INTO_GRAPHICS,
     .measured = "key F2 F2 F3 F1 F6 F1 F1 F2 F8 Enter F2 F1 Esc F3 Esc"},
    {.name = "draw/solid-fill-whole-area",
     .setup = std::string(INTO_GRAPHICS) + " !\nmouse 320 100",
     .measured = "down left\nup left"},
});

}  // namespace
