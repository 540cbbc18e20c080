// SPDX-License-Identifier: MIT
#pragma once
// Seed inputs a fuzz target may offer besides the files it is given; the
// standalone driver runs them before its mutations.

#include <cstdint>
#include <vector>

std::vector<std::vector<uint8_t>> vello_fuzz_seeds();
