// SPDX-License-Identifier: MIT
// Replay rates: long runs of one kind of input, for the events/s column.
// Mouse moves over the drawing area with no button (the pencil waiting: the
// cursor follows and the position on the status line changes), the same
// moves as a drag of the rectangle's band and of the pencil, and typed keys.
#include <string>

#include "bench/events/scenario.h"

namespace {

constexpr int MOVES = 50000;
constexpr const char* INTO_GRAPHICS = "key Space Enter F1";

std::string drag(int moves) { return "mouse 20 20\ndown left\n" + bench::mouse_zigzag(moves) + "up left\n"; }

std::string typed(int lines) {
  std::string script;
  for (int i = 0; i < lines; ++i) script += "type \"The quick brown fox jumps over the lazy dog.\"\nkey Enter\n";
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "replay/mouse-moves", .setup = INTO_GRAPHICS, .measured = bench::mouse_zigzag(MOVES)},
    {.name = "replay/band-drag", .setup = std::string(INTO_GRAPHICS) + " 4", .measured = drag(MOVES)},
    {.name = "replay/pencil-drag", .setup = INTO_GRAPHICS, .measured = drag(MOVES)},
    {.name = "replay/typing", .setup = "key Space Enter", .measured = typed(20)},
});

}  // namespace
