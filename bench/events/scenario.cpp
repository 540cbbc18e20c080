// SPDX-License-Identifier: MIT
#include "bench/events/scenario.h"

namespace bench {
namespace {

std::vector<Scenario>& registry() {
  static std::vector<Scenario> all;
  return all;
}

}  // namespace

bool add_scenarios(std::vector<Scenario> scenarios) {
  for (auto& s : scenarios) registry().push_back(std::move(s));
  return true;
}

const std::vector<Scenario>& scenarios() { return registry(); }

}  // namespace bench
