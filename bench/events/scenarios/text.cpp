// SPDX-License-Identifier: MIT
// The text mode: typing a long line and moving the cursor over the page.
#include "bench/events/scenario.h"

namespace {

std::string typed_lines(int lines) {
  std::string script;
  for (int i = 0; i < lines; ++i)
    script += "type \"Typed in the default font, line by line down the page.\"\nkey Enter\n";
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "text/typing", .setup = "key Space Enter", .measured = typed_lines(10)},
    {.name = "text/cursor-keys",
     .setup = "key Space Enter",
     .measured = "key Right Right Right Right Down Down Down Down PgDn PgUp Left Left Up Up"},
});

}  // namespace
