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
bool seed_pattern_dot(int n, int x, int y);
// gk_plot(x, y) when the dot belongs to the current seed_pattern.
void plot_seed_dot(int16_t x, int16_t y);
// The 8 x 8 sample of seed pattern n with its top left at (x, y).
void plot_seed_mask(int16_t x, int16_t y, int n);
// The sample around (x, y), then the pen at (x, y); n outside 0..5 draws
// nothing.
void draw_seed_sample(int16_t x, int16_t y, int n);

}  // namespace vellomatic
