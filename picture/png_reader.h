// SPDX-License-Identifier: MIT
#pragma once
// The one PNG reader, beside the writer: any PNG (grey, grey with alpha,
// palette, colour, colour with alpha, 1 to 16 bits, interlaced or not)
// comes out as rows of 8-bit grey and alpha pairs, top row first. It reads
// outside files, so everything it keeps is bounded: the picture's pixels,
// the bytes of any one chunk (a chunk that claims to run past the end of
// the file is refused before libpng makes room for it), the count of
// ancillary chunks.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "picture/png_error.h"
#include "picture/png_writer.h"

namespace picture {

struct PngLimits {
  long long max_pixels = 64LL * 1000 * 1000;
  size_t max_chunk_bytes = 4 * 1024 * 1024;
};

// What the file holds, before the reader makes it grey and alpha.
struct PngHeader {
  int width = 0, height = 0;
  int bit_depth = 8;                   // of each sample (palette index)
  bool colour = false;                 // red, green and blue, or a palette
  bool palette = false;
  bool alpha = false;                  // an alpha channel or transparency
  uint32_t pixels_per_metre_x = 0;     // its physical size, when it says one
  uint32_t pixels_per_metre_y = 0;
  std::vector<PngText> texts;
};

// Why a picture could not be read; what() is libpng's message for Damaged.
class PngReadError : public PngError {
 public:
  enum class Problem { NotPng, TooLarge, Damaged };
  PngReadError(Problem problem, const std::string& what, int width = 0, int height = 0)
      : PngError(what), problem_(problem), width_(width), height_(height) {}
  Problem problem() const { return problem_; }
  // The size a TooLarge picture claims.
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Problem problem_;
  int width_, height_;
};

struct PngReading {
  // Once the header is read, before any row; may throw to refuse the picture.
  std::function<void(const PngHeader&)> header;
  // Each row: `width` pairs of grey and alpha.
  std::function<void(int y, const uint8_t* grey_alpha)> row;
};

// Reads from the stream's current position to the end of the picture.
void read_png(std::FILE* in, const PngLimits& limits, const PngReading& reading);
// A PngError that names the file when it cannot be opened or read.
void read_png(const std::filesystem::path& file, const PngLimits& limits,
              const PngReading& reading);

}  // namespace picture
