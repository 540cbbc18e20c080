// SPDX-License-Identifier: MIT
#pragma once
// A scenario of the per-event benchmark: a PC is booted headless, `setup`
// is played without timing, then every input event of `measured` is timed
// from its delivery until the PC waits again (see host/testing/event_timer.h).
//
// Each area adds its scenarios in a file of its own under scenarios/:
//
//   namespace {
//   const bool added = bench::add_scenarios({
//       {.name = "text/typing", .setup = "key Space Enter",
//        .measured = "type \"The quick brown fox\""},
//   });
//   }

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/testing/booted_pc.h"

namespace bench {

struct Scenario {
  std::string name;                      // "area/what", matched by the filter
  std::string command = "vellomatic";   // the DOS command line run
  // Command lines run first, untimed and without input (resident programs).
  std::vector<std::string> before = {};
  std::string setup;                     // script lines played before timing
  std::string measured;                  // script lines whose events are timed
  // Changes the boot (drives, printer) before the PC starts.
  std::function<void(host::testing::BootOptions&)> boot = {};
  // Runs before the command with the folder of drive C (files to load).
  std::function<void(const std::filesystem::path& drive_c)> prepare = {};
};

// `moves` mouse moves zigzagging over the drawing area (x 40..599,
// y 30..179), one script line each.
std::string mouse_zigzag(int moves);

// Adds scenarios to the benchmark; returns true so a file can call it when
// its statics are initialised.
bool add_scenarios(std::vector<Scenario> scenarios);
const std::vector<Scenario>& scenarios();

}  // namespace bench
