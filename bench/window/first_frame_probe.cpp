// SPDX-License-Identifier: MIT
// A probe preloaded (LD_PRELOAD) into a program with an SDL window, for the
// start-up benchmark (bench/window/start.sh): at the program's first frame
// (SDL 2: a window surface updated, a renderer presented, a GL buffer
// swapped; SDL 1.2: a screen flipped or updated) it prints, on one line of
// standard error, the time since FIRST_FRAME_T0_NS (CLOCK_REALTIME
// nanoseconds taken just before the program was started), the process's
// peak resident memory and its threads, and ends the process at once.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long peak_kb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kb;
}

int threads() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int n = 0;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++n;
  closedir(tasks);
  return n;
}

[[noreturn]] void report() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char* t0 = std::getenv("FIRST_FRAME_T0_NS");
  const double ms = t0 ? (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::strtod(t0, nullptr)) / 1e6 : -1;
  std::fprintf(stderr, "first frame: %.1f ms, peak %.1f MB, %d threads\n", ms, double(peak_kb()) / 1024.0,
               threads());
  std::fflush(stderr);
  _exit(0);
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(void* window) {
  next<int (*)(void*)>("SDL_UpdateWindowSurface")(window);
  report();
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects")(window, rects, count);
  report();
}
void SDL_RenderPresent(void* renderer) {
  next<void (*)(void*)>("SDL_RenderPresent")(renderer);
  report();
}
void SDL_GL_SwapWindow(void* window) {
  next<void (*)(void*)>("SDL_GL_SwapWindow")(window);
  report();
}
int SDL_Flip(void* screen) {
  next<int (*)(void*)>("SDL_Flip")(screen);
  report();
}
void SDL_UpdateRects(void* screen, int count, void* rects) {
  next<void (*)(void*, int, void*)>("SDL_UpdateRects")(screen, count, rects);
  report();
}
void SDL_UpdateRect(void* screen, int32_t x, int32_t y, uint32_t w, uint32_t h) {
  next<void (*)(void*, int32_t, int32_t, uint32_t, uint32_t)>("SDL_UpdateRect")(screen, x, y, w, h);
  report();
}
void SDL_GL_SwapBuffers() {
  next<void (*)()>("SDL_GL_SwapBuffers")();
  report();
}

}  // extern "C"
