// SPDX-License-Identifier: MIT
#pragma once
// The pictures the page's files list offers as PNG: a page, screen or icon
// file's dots, and the dots the PC shows now, drawn as the converter draws
// them (a dot ink black on white paper, one pixel a dot, or with --aspect
// at the dots' true proportion). The page's canvas encodes them.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/screen/screen_dots.h"
#include "tools/convert/bitmap.h"
#include "tools/convert/kind.h"

namespace host::web {

// Bytes R G B A, `width` x `height` pixels row by row.
struct CanvasPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

CanvasPicture canvas_picture(const convert::Bitmap& dots, convert::Kind kind, bool aspect);

// A convert::FileError says why the file gives no picture: not one of the
// program's picture files, damaged, unreadable.
CanvasPicture file_picture(const std::filesystem::path& file, bool aspect);

// What the screen shows, a lit dot being a dot of a screen file.
CanvasPicture screen_picture(const ScreenDots& screen, bool aspect);

}  // namespace host::web
