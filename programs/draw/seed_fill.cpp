// SPDX-License-Identifier: MIT
#include "programs/draw/seed_fill.h"

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/draw/graphics_state.h"

namespace vellomatic {

namespace {

constexpr int16_t RIGHT_STOP = 638;
constexpr int16_t LEFT_STOP = 0;
constexpr int SEED_PATTERNS = 6;
constexpr int SAMPLE_SIZE = 8;

FillStack fill_stack;

// The span being filled: its row and the first set dot (or limit) on each
// side.
struct Span {
  int16_t y = 0;
  int16_t left = 0;
  int16_t right = 0;
};

void clear_stack(int32_t limit) {
  std::fill_n(fill_stack.entries.begin(), std::min(fill_stack.limit, FillStack::CAPACITY),
              KernelPoint{});
  fill_stack.count = 0;
  fill_stack.limit = limit;
}

void push(int16_t x, int16_t y) {
  if (fill_stack.count < fill_stack.limit)
    fill_stack.entries[size_t(fill_stack.count)] = KernelPoint{x, y};
  ++fill_stack.count;
}

KernelPoint pop() {
  --fill_stack.count;
  return fill_stack.entries[size_t(fill_stack.count)];
}

bool pending_runs_below(int32_t limit) {
  return fill_stack.count >= 1 && fill_stack.count < limit;
}

// DOS direct console input without waiting: true for a space, and every
// other key read is dropped (with the scan code of an extended key, which
// would otherwise come in as a character of its own).
bool space_pressed() {
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.ax = 0x0600;
  cpu.regs.dx = 0x00FF;
  cpu.int_call(0x21);
  if (cpu.regs.flag(pc::FLAG_ZERO)) return false;
  const uint8_t ch = cpu.regs.al();
  if (ch == 0) {
    cpu.regs.ax = 0x0600;
    cpu.regs.dx = 0x00FF;
    cpu.int_call(0x21);
    return false;
  }
  return ch == ' ';
}

Span span_fill() {
  KernelPoint p = pop();
  if (p == KernelPoint{} && fill_stack.count > 0) p = pop();
  Span s{p.y, 0, 0};
  int16_t x = p.x;
  while (gk_get_pixel(x, p.y) == 0 && x < RIGHT_STOP) plot_seed_dot(x++, p.y);
  s.right = x;
  x = int16_t(p.x - 1);
  while (gk_get_pixel(x, p.y) == 0 && x > LEFT_STOP) plot_seed_dot(x--, p.y);
  s.left = x;
  return s;
}

// Pushes the rightmost fillable dot of every clear run of row `row` that
// touches the span, diagonals included. Column 638 is never filled, so it is
// never pushed: a run pushed there would come back at every pop and keep the
// fill going without an end. With `stoppable` the keyboard is read after
// each dot; false when the space bar stopped the fill.
bool scan_row(const Span& s, int row, bool stoppable) {
  const auto r = int16_t(row == 0 ? 1 : row);
  bool last_set = true;
  for (int x = std::min<int>(s.right, RIGHT_STOP - 1); x >= std::max<int>(s.left, 1); --x) {
    if (gk_get_pixel(int16_t(x), r) != 0) {
      last_set = true;
    } else if (last_set) {
      push(int16_t(x), r);
      last_set = false;
    }
    if (stoppable && space_pressed()) {
      fill_stack.count = -1;
      return false;
    }
  }
  return true;
}

}  // namespace

void solid_seed_fill(int16_t x, int16_t y) {
  clear_stack(FillStack::CAPACITY);
  push(x, y);
  while (pending_runs_below(FillStack::CAPACITY)) {
    const Span s = span_fill();
    scan_row(s, s.y - 1, false);
    if (!scan_row(s, s.y + 1, true)) return;
  }
}

void pattern_seed_fill(int16_t x, int16_t y) {
  clear_stack(PATTERN_FILL_LIMIT);
  push(x, y);
  int16_t row = y;
  while (pending_runs_below(PATTERN_FILL_LIMIT) && row > 1) {
    const Span s = span_fill();
    row = s.y;
    if (!scan_row(s, s.y - 1, true)) return;
  }
  clear_stack(PATTERN_FILL_LIMIT);
  push(x, int16_t(y + 1));
  while (pending_runs_below(PATTERN_FILL_LIMIT)) {
    const Span s = span_fill();
    if (!scan_row(s, s.y + 1, true)) return;
  }
}

void plot_seed_dot(int16_t x, int16_t y) {
  if (seed_pattern_dot(graphics_state.seed_pattern, x, y)) gk_plot(x, y);
}

void plot_seed_mask(int16_t x, int16_t y, int n) {
  if (n < 0 || n >= SEED_PATTERNS) return;
  const SeedSample& block = SEED_SAMPLES[size_t(SEED_SAMPLE_OF[size_t(n)])];
  for (int i = 0; i < SAMPLE_SIZE; ++i)
    for (int j = 0; j < SAMPLE_SIZE; ++j)
      if (block[size_t(i)][size_t(j)]) gk_plot(int16_t(x + j), int16_t(y + i));
}

void draw_seed_sample(int16_t x, int16_t y, int n) {
  plot_seed_mask(int16_t(x - 6), int16_t(y - 6), n);
  gk_move_to(x, y);
}

}  // namespace vellomatic
