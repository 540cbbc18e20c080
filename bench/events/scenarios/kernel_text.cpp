// SPDX-License-Identifier: MIT
// Text drawn by the kernel in bulk: the graphics mode's help box, about
// 1,000 characters in 18 strings, opened and closed again and again.
#include <string>

#include "bench/events/scenario.h"

namespace {

std::string help_box(int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "key F10 Enter\n";
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "text/help-box", .setup = "key Space Enter F1", .measured = help_box(20)},
});

}  // namespace
