// SPDX-License-Identifier: MIT
// The prompt's DIR of a folder of 2,000 files: one event (the Enter that
// runs it) lists them all, so its time is the whole listing. A search lists
// the host folder once and each find-next takes the next entry.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/events/scenario.h"

namespace {

constexpr int FILES = 2000;

void make_files(const std::filesystem::path& drive_c) {
  for (int i = 0; i < FILES; ++i) {
    // Formatted, not concatenated: g++ 12 at -O3 warns (wrongly) of an
    // overlapping copy in std::string's operator+.
    char name[16];
    std::snprintf(name, sizeof name, "F%d.TXT", i);
    std::ofstream(drive_c / name) << "x";
  }
}

const bool added = bench::add_scenarios({
    {.name = "dos/dir-2000-files", .command = "command", .setup = "type \"cls\"\nkey Enter",
     .measured = "type \"dir\"\nkey Enter\ntype \"dir *.txt\"\nkey Enter",
     .prepare = make_files},
});

}  // namespace
