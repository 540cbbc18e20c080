// SPDX-License-Identifier: MIT
// A frame of the window from the screen's dots to the display: scaled on the
// host and presented, in a real window (run it under an X server; see
// bench/window/frame.sh), each way of presenting, at 640 x 480 and
// 1920 x 1440: every row new (a new screen), and one text line changed
// (someone typing).
//
//   build/bench/frame_bench

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/window/test_screen.h"
#include "host/window/picture/picture_scaler.h"
#include "host/window/presenter.h"

namespace {

// SDL's video and one window of the size asked for, for one benchmark.
class Window {
 public:
  Window(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("frame_bench", 0, 0, width, height, 0);
    if (!window_) error_ = SDL_GetError();
  }
  ~Window() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* get() const { return window_; }
  const std::string& error() const { return error_; }

 private:
  SDL_Window* window_ = nullptr;
  std::string error_;
};

void frame(benchmark::State& state, host::Presentation way, bool one_line) {
  const int width = int(state.range(0));
  const int height = width * 3 / 4;
  Window window(width, height);
  if (!window.get()) {
    state.SkipWithError(("no window: " + window.error()).c_str());
    return;
  }
  std::unique_ptr<host::Presenter> presenter;
  try {
    presenter = host::make_presenter(window.get(), way);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetLabel(presenter->name());
  const SDL_Point size = presenter->output_size();
  const host::PictureRect place = host::picture_rect(host::Filter::Sharp, size.x, size.y);
  host::PictureScaler scaler(host::Filter::Sharp, place.w, place.h, 0xFFF0F0F0, 0xFF000000);
  host::ScreenDots a = bench_window::striped_screen(0), b = bench_window::striped_screen(1);
  if (one_line) {
    b = a;
    for (int y = 96; y < 104; ++y) b.set(10, y, !a.at(10, y));  // one 8-dot text line
  }
  // As the window does: straight into the window's pixels where it can.
  const auto show = [&](const host::ScreenDots& dots, bool all) {
    const host::Presenter::Target target = presenter->target(place);
    scaler.draw_into(target.pixels, target.pitch);
    presenter->show(scaler, place, scaler.update(dots), all);
  };
  show(a, true);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    show(flip ? b : a, false);
    SDL_PumpEvents();  // as the window does between frames
  }
}

void BM_SurfaceFullFrame(benchmark::State& s) { frame(s, host::Presentation::Surface, false); }
void BM_SurfaceOneLine(benchmark::State& s) { frame(s, host::Presentation::Surface, true); }
void BM_TextureFullFrame(benchmark::State& s) { frame(s, host::Presentation::Texture, false); }
void BM_TextureOneLine(benchmark::State& s) { frame(s, host::Presentation::Texture, true); }

BENCHMARK(BM_SurfaceFullFrame)->Arg(640)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SurfaceOneLine)->Arg(640)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextureFullFrame)->Arg(640)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextureOneLine)->Arg(640)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
