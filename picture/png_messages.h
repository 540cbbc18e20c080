// SPDX-License-Identifier: MIT
#pragma once
// libpng's error and warning handlers for the reader and the writer: an
// error keeps libpng's message and jumps back to the routine's setjmp;
// warnings are not shown.

#include <png.h>

#include <cstdio>

namespace picture {

struct PngMessage {
  char text[200] = "";
};

inline void on_png_error(png_structp png, png_const_charp message) {
  auto* e = static_cast<PngMessage*>(png_get_error_ptr(png));
  std::snprintf(e->text, sizeof e->text, "%s", message);
  png_longjmp(png, 1);
}
inline void on_png_warning(png_structp, png_const_charp) {}

}  // namespace picture
