// SPDX-License-Identifier: MIT
#pragma once
// The seed fills: the program's own flood fill, which reads the screen dot
// by dot with gk_get_pixel and sets dots with gk_plot, span by span, with an
// explicit stack of pending runs. The space bar stops a fill; other keys
// typed meanwhile are lost.
//
// The solid fill's stack holds as many runs as the drawing area can need,
// so every closed area is filled whole. The pattern fill runs as two one-way
// passes (up, then down) that each stop as soon as four runs are pending:
// with the holes its pattern leaves, a two-way fill would find them again.

#include <array>
#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

struct FillStack {
  // Enough for every run of the drawing area.
  static constexpr int32_t CAPACITY = 640 * 188;
  std::array<KernelPoint, CAPACITY> entries{};
  int32_t count = 0;
  int32_t limit = 100;  // a push at or above it stores nothing but still counts
};

inline constexpr int32_t PATTERN_FILL_LIMIT = 4;

void solid_seed_fill(int16_t x, int16_t y);
void pattern_seed_fill(int16_t x, int16_t y);

// True when (x, y) is a dot of seed pattern n (0..5).
constexpr bool seed_pattern_dot(int n, int x, int y) {
  const bool x_even = (x & 1) == 0;
  const bool y_even = (y & 1) == 0;
  switch (n) {
    case 0: return true;                   // every dot
    case 1: return y_even || !x_even;      // even rows, odd columns of odd rows
    case 2: return x_even == y_even;       // checkerboard
    case 3: return x_even && y_even;       // both even
    case 4: return x_even;                 // even columns
    case 5: return y_even;                 // even rows
    default: return false;
  }
}

// The samples of the attribute box, 8 x 8 (1 a dot), in the order solid,
// patterns 1, 2, 3, even rows, even columns; SEED_SAMPLE_OF gives the block
// each pattern shows, so that every sample matches its fill.
using SeedSample = std::array<std::array<uint8_t, 8>, 8>;
inline constexpr std::array<int, 6> SEED_SAMPLE_OF = {0, 1, 2, 3, 5, 4};
// Block b is the rule of pattern SEED_SAMPLE_OF[b]: the swap of 4 and 5 is
// its own inverse.
inline constexpr std::array<SeedSample, 6> SEED_SAMPLES = [] {
  std::array<SeedSample, 6> blocks{};
  for (size_t b = 0; b < blocks.size(); ++b)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        blocks[b][size_t(y)][size_t(x)] = seed_pattern_dot(SEED_SAMPLE_OF[b], x, y);
  return blocks;
}();
// gk_plot(x, y) when the dot belongs to the current seed_pattern.
void plot_seed_dot(int16_t x, int16_t y);
// The 8 x 8 sample of seed pattern n with its top left at (x, y).
void plot_seed_mask(int16_t x, int16_t y, int n);
// The sample around (x, y), then the pen at (x, y); n outside 0..5 draws
// nothing.
void draw_seed_sample(int16_t x, int16_t y, int n);

}  // namespace vellomatic
