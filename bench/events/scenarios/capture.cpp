// SPDX-License-Identifier: MIT
// Typing in vellomatic with cpixdump resident against without it: every
// key then also passes through the capture program's keyboard handler, and
// every tick through its timer handler. The second pair times the hot key
// itself, whose capture writes a screen file at the next tick.
#include "bench/events/scenario.h"

namespace {

std::string typed_lines(int lines) {
  std::string script;
  for (int i = 0; i < lines; ++i)
    script += "type \"Typed with the capture program resident, or not.\"\nkey Enter\n";
  return script;
}

std::string captures(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "type \"x\"\nkey Ctrl+B\nwait 2\n";
  return script;
}

const bool added = bench::add_scenarios({
    {.name = "capture/typing-without-cpixdump", .setup = "key Space Enter",
     .measured = typed_lines(10)},
    {.name = "capture/typing-with-cpixdump", .before = {"cpixdump"}, .setup = "key Space Enter",
     .measured = typed_lines(10)},
    {.name = "capture/ctrl-b-without-cpixdump", .setup = "key Space Enter",
     .measured = captures(10)},
    {.name = "capture/ctrl-b-captures", .before = {"cpixdump"}, .setup = "key Space Enter",
     .measured = captures(10)},
});

}  // namespace
