// SPDX-License-Identifier: MIT
// Stretches the program makes at scales other than the fat-bit zoom's: a
// putty put down larger by no whole factor, and put down smaller.
#include <string>

#include "bench/events/scenario.h"

namespace {

// The graphics mode with a few rays drawn, and a 100 x 50 putty taken from
// them, ready to be put down.
const std::string PUTTY_READY =
    "key Space Enter F1\n"
    "key Alt+2\nmouse 20 20\ndown left\nmouse 600 40\nmouse 300 180\nmouse 40 170\nup left\n"
    "key 1\n"
    "type \"C\"\nmouse 20 20\ndown left\nmouse 120 70\nup left\ntype \"P\"\n";

const bool added = bench::add_scenarios({
    {.name = "stretch/putty-uneven",
     .setup = PUTTY_READY,
     .measured = "mouse 150 10\ndown left\nmouse 483 187\nup left"},
    {.name = "stretch/putty-reduced",
     .setup = PUTTY_READY,
     .measured = "mouse 300 100\ndown left\nmouse 341 123\nup left"},
});

}  // namespace
