// SPDX-License-Identifier: MIT
// vellomatic-convert's work on whole pages: a full page to a PNG, and a
// 960 x 696 colour photograph-like PNG to a page with each way of making
// dots. The *InMemory cases time the conversion itself (files in memory);
// the *Command cases the whole command, files read from and written to the
// temporary folder (moved into place after a flush to the disk).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "picture/png_writer.h"
#include "tools/convert/convert.h"
#include "tools/convert/dither.h"
#include "tools/convert/page_file.h"
#include "tools/convert/png_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace convert;

// Every block holds dots: text-like noise, the hardest case for the PNG's
// compression.
std::vector<uint8_t> full_page_file() {
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  uint32_t state = 12345;
  for (uint8_t& b : page.bytes) {
    state = state * 1103515245u + 12345u;
    b = uint8_t(state >> 16);
  }
  return write_page_file(page);
}

struct MemoryOut {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
  ~MemoryOut() {
    if (file) std::fclose(file);
    std::free(data);
  }
};

// Gradients with noise in colour, as a scan or a photograph.
std::vector<uint8_t> photo_png() {
  picture::PngFormat format;
  format.width = PAGE_WIDTH;
  format.height = PAGE_HEIGHT;
  format.pixels = picture::PngPixels::Rgb8;
  uint32_t state = 99;
  MemoryOut out;
  picture::write_png(out.file, format, [&](int y, uint8_t* row) {
    for (int x = 0; x < PAGE_WIDTH; ++x) {
      state = state * 1103515245u + 12345u;
      uint8_t* p = row + std::size_t(x) * 3;
      p[0] = uint8_t(x * 255 / PAGE_WIDTH);
      p[1] = uint8_t(y * 255 / PAGE_HEIGHT);
      p[2] = uint8_t(state >> 24);
    }
  });
  return std::vector<uint8_t>(out.data, out.data + out.size);
}

void BM_PageToPngInMemory(benchmark::State& state) {
  const std::vector<uint8_t> file = full_page_file();
  for (auto _ : state) {
    const Bitmap page = read_page_file(file);
    MemoryOut out;
    write_png(out.file, page, PngLook{});
    std::fflush(out.file);
    benchmark::DoNotOptimize(out.size);
  }
}
BENCHMARK(BM_PageToPngInMemory)->Unit(benchmark::kMillisecond);

void BM_PngToPageInMemory(benchmark::State& state) {
  std::vector<uint8_t> png = photo_png();
  const auto dither = Dither(state.range(0));
  for (auto _ : state) {
    std::FILE* in = fmemopen(png.data(), png.size(), "rb");
    const PngPicture picture = read_png(in, BLACK, WHITE);
    std::fclose(in);
    Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
    paste(to_dots(picture.picture, dither, 50), page, 0, 0);
    benchmark::DoNotOptimize(write_page_file(page));
  }
}
BENCHMARK(BM_PngToPageInMemory)->Arg(int(Dither::None))->Arg(int(Dither::Bayer))->Arg(int(Dither::Floyd))
    ->ArgName("dither")->Unit(benchmark::kMillisecond);

// A folder of its own under the temporary folder, with the two inputs.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("vello-convert-bench-" + std::to_string(getpid()));
  Folder() {
    fs::create_directories(path);
    write("page.pag", full_page_file());
    write("photo.png", photo_png());
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  void write(const char* name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
};

void run_command(benchmark::State& state, std::vector<std::string> args) {
  const Folder folder;
  for (std::string& a : args)
    if (a.find('.') != std::string::npos) a = (folder.path / a).string();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (run_convert(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
}

void BM_PageToPngCommand(benchmark::State& state) { run_command(state, {"page.pag", "page.png"}); }
BENCHMARK(BM_PageToPngCommand)->Unit(benchmark::kMillisecond);

void BM_PngToPageCommand(benchmark::State& state) {
  static const char* const DITHERS[] = {nullptr, "bayer", "floyd"};
  std::vector<std::string> args{"photo.png", "photo.pag"};
  if (const char* d = DITHERS[state.range(0)]) args.insert(args.begin(), {"--dither", d});
  run_command(state, args);
}
BENCHMARK(BM_PngToPageCommand)->Arg(0)->Arg(1)->Arg(2)->ArgName("dither")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
