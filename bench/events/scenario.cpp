// SPDX-License-Identifier: MIT
#include "bench/events/scenario.h"

namespace bench {
namespace {

std::vector<Scenario>& registry() {
  // Built on first use, so scenario files can add to it from their static initialisers in whatever
  // order those run.
  static std::vector<Scenario> all;
  return all;
}

}  // namespace

std::string mouse_zigzag(int moves) {
  std::string script;
  // x wraps at i = 560; y wraps sooner: 177 at i = 21, then 34.
  for (int i = 0; i < moves; ++i)
    script += "mouse " + std::to_string(40 + i % 560) + " " + std::to_string(30 + (i * 7) % 150) + "\n";
  return script;
}

bool add_scenarios(std::vector<Scenario> scenarios) {
  for (auto& s : scenarios) registry().push_back(std::move(s));
  return true;
}

const std::vector<Scenario>& scenarios() { return registry(); }

}  // namespace bench
