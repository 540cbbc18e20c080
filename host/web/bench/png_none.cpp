// SPDX-License-Identifier: MIT
// The browser build of the event benchmark has no PNG library: a picture
// asked for is a PngError that says so (the benchmark takes none).
#include "host/screen/png_file.h"

namespace host {
namespace {

[[noreturn]] void no_png(const std::filesystem::path& file) {
  throw PngError("cannot write " + file.string() + ": this build has no PNG pictures");
}

}  // namespace

void write_screen_png(const std::filesystem::path& file, const ScreenDots&) { no_png(file); }

void write_picture_png(const std::filesystem::path& file, const uint32_t*, int, int) {
  no_png(file);
}

ScreenDots read_screen_png(const std::filesystem::path& file) { no_png(file); }

}  // namespace host
