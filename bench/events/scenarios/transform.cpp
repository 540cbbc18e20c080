// SPDX-License-Identifier: MIT
// The transforms and the print preview: the key that starts each is the
// dear event of its scenario.
#include "bench/events/scenario.h"

namespace {

// Text over the top of the page, so the flips have bytes to reverse.
std::string typed_page() {
  std::string script = "key Space Enter\n";
  for (int i = 0; i < 20; ++i) script += "type \"A line of text over the top of the page.\"\nkey Enter\n";
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "transform/preview-build", .setup = typed_page(), .measured = "key Shift+F9 Enter"},
    {.name = "transform/page-inverse", .setup = typed_page(), .measured = "key F5 F2"},
    {.name = "transform/page-vertical-flip", .setup = typed_page(), .measured = "key F5 F3"},
    {.name = "transform/page-horizontal-flip", .setup = typed_page(), .measured = "key F5 F4"},
    // The inverse page makes the default source (240, 34)-(400, 92) solid:
    // 9280 dots to plot.
    {.name = "transform/icon-rotation",
     .setup = "key Space Enter F5 F2",
     .measured = "key F5 F1 Enter Enter Enter"},
    {.name = "transform/shifter-keys",
     .setup = "key Space Enter F5 Enter",
     .measured = "key Down Down Right Shift+Down Shift+Right Home End Up Left"},
});

}  // namespace
