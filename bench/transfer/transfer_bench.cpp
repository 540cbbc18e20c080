// SPDX-License-Identifier: MIT
// A file dropped on the window, brought onto C: of a booted PC while the
// PC waits (the window stands still meanwhile): a colour photograph-like
// PNG of the page's size and one of a 12-megapixel camera, shrunk onto the
// page, each made a page file; and a 24000-byte font copied as it is.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "host/testing/booted_pc.h"
#include "host/testing/temp_folder.h"
#include "host/transfer/dropped_file.h"
#include "picture/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Gradients with noise in colour, as a scan or a photograph.
void write_photo(const fs::path& file, int width, int height) {
  picture::PngFormat format;
  format.width = width;
  format.height = height;
  format.pixels = picture::PngPixels::Rgb8;
  uint32_t state = 99;
  picture::write_png(file, format, [&](int y, uint8_t* row) {
    for (int x = 0; x < width; ++x) {
      state = state * 1103515245u + 12345u;
      const int noise = int(state >> 27);
      row[x * 3] = uint8_t((x * 255 / width + noise) & 0xFF);
      row[x * 3 + 1] = uint8_t((y * 255 / height + noise) & 0xFF);
      row[x * 3 + 2] = uint8_t(((x + y) / 4 + noise) & 0xFF);
    }
  });
}

void drop(benchmark::State& state, const fs::path& file) {
  host::testing::BootedPc pc;
  for (auto _ : state) {
    const transfer::Dropped d = transfer::bring_in_dropped(pc.session().dos(), 'C', file);
    if (!d.arrived) state.SkipWithError(d.note.c_str());
    state.PauseTiming();
    fs::remove(pc.drive_c() / d.name);
    state.ResumeTiming();
  }
}

void BM_DropPng(benchmark::State& state) {
  host::testing::TempFolder desktop;
  const fs::path png = desktop.path() / "photo.png";
  write_photo(png, int(state.range(0)), int(state.range(1)));
  drop(state, png);
}
BENCHMARK(BM_DropPng)->Args({960, 696})->Args({4000, 3000})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);

void BM_DropFont(benchmark::State& state) {
  host::testing::TempFolder desktop;
  const fs::path font = desktop.path() / "big.fnt";
  std::ofstream(font, std::ios::binary) << std::string(24000, 'x');
  drop(state, font);
}
BENCHMARK(BM_DropFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
