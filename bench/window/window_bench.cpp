// SPDX-License-Identifier: MIT
// The window's picture scaling, on the host's side of a frame: every row
// (a new screen) and the rows of one changed text line (someone typing),
// for each filter at 640 x 480 and 1920 x 1440.
//
//   build/bench/window_bench

#include <benchmark/benchmark.h>

#include "bench/window/test_screen.h"
#include "host/window/picture/picture_scaler.h"

namespace {

void scale(benchmark::State& state, host::Filter filter, bool one_line) {
  const int width = int(state.range(0));
  const int height = width * 3 / 4;
  host::PictureScaler scaler(filter, width, height, 0xFFF0F0F0, 0xFF000000);
  host::ScreenDots a = bench_window::striped_screen(0), b = bench_window::striped_screen(1);
  if (one_line) {
    b = a;
    for (int y = 96; y < 104; ++y) b.set(10, y, !a.at(10, y));  // one 8-dot text line
  }
  scaler.update(a);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const host::RowSpan rows = scaler.update(flip ? b : a);
    benchmark::DoNotOptimize(rows);
  }
}

void BM_SharpFullFrame(benchmark::State& s) { scale(s, host::Filter::Sharp, false); }
void BM_SharpOneLine(benchmark::State& s) { scale(s, host::Filter::Sharp, true); }
void BM_NearestFullFrame(benchmark::State& s) { scale(s, host::Filter::Nearest, false); }
void BM_SmoothFullFrame(benchmark::State& s) { scale(s, host::Filter::Smooth, false); }

BENCHMARK(BM_SharpFullFrame)->Arg(640)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharpOneLine)->Arg(640)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestFullFrame)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothFullFrame)->Arg(1920)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
