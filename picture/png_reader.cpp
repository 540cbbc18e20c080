// SPDX-License-Identifier: MIT
#include "picture/png_reader.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <string>

#include "picture/c_file.h"
#include "picture/png_messages.h"

namespace picture {
namespace {

constexpr size_t SIGNATURE_BYTES = 8;

// Reads the file for libpng and follows its chunks: a chunk that claims to
// be longer than what is left of the file is an error before libpng makes
// room for it (as it does for a text or a colour profile), so a few bytes
// can never ask for much memory.
struct ChunkReader {
  std::FILE* file;
  long long left;               // bytes of the file not read yet
  long long to_next_chunk = 0;  // bytes of the current chunk (data, checksum) still to come
};

long long bytes_left(std::FILE* f) {
  const long at = std::ftell(f);
  if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return LLONG_MAX;
  const long end = std::ftell(f);
  std::fseek(f, at, SEEK_SET);
  return end < at ? 0 : end - at;
}

void read_chunked(png_structp png, png_bytep data, size_t length) {
  auto* r = static_cast<ChunkReader*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, r->file) != length) png_error(png, "the file ends early");
  r->left -= static_cast<long long>(length);
  if (r->to_next_chunk == 0 && length == 8) {  // a chunk's length and type
    const long long chunk =
        (static_cast<long long>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]) + 4;
    if (chunk > r->left) png_error(png, "a chunk runs past the end of the file");
    r->to_next_chunk = chunk;
  } else {
    r->to_next_chunk = std::max(0LL, r->to_next_chunk - static_cast<long long>(length));
  }
}

PngHeader header_of(png_structp png, png_infop info) {
  PngHeader h;
  h.width = int(png_get_image_width(png, info));
  h.height = int(png_get_image_height(png, info));
  h.bit_depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  h.colour = (type & PNG_COLOR_MASK_COLOR) != 0;
  h.palette = (type & PNG_COLOR_MASK_PALETTE) != 0;
  h.alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_uint_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
    h.pixels_per_metre_x = x;
    h.pixels_per_metre_y = y;
  }
  png_textp texts = nullptr;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  for (int i = 0; i < count; ++i) h.texts.push_back({texts[i].key, texts[i].text ? texts[i].text : ""});
  return h;
}

struct Reading {
  ChunkReader* reader;
  const PngLimits* limits;
  const PngReading* to;
  std::vector<png_byte>* rows;  // one row, or all of them for an interlaced picture
  bool too_large = false;
  int width = 0, height = 0;
};

// libpng reports errors by a long jump back here; nothing between the
// setjmp and the library calls needs destroying (the caller owns it all).
// The caller's callbacks may throw: that leaves through this frame as any
// exception does, never through libpng's.
bool read_all(png_structp png, png_infop info, Reading& r) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, r.reader, read_chunked);
  png_set_sig_bytes(png, int(SIGNATURE_BYTES));
  png_set_user_limits(png, 65535, 65535);
  png_set_chunk_malloc_max(png, r.limits->max_chunk_bytes);
  png_set_chunk_cache_max(png, 256);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if ((long long)width * height > r.limits->max_pixels) {
    r.too_large = true;
    r.width = int(width);
    r.height = int(height);
    return false;
  }
  if (r.to->header) r.to->header(header_of(png, info));
  // Every kind of picture becomes 8-bit grey with alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t row_bytes = size_t(width) * 2;
  if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "unexpected pixel layout");
  if (passes > 1) {
    r.rows->assign(row_bytes * height, 0);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, r.rows->data() + y * row_bytes, nullptr);
    for (png_uint_32 y = 0; y < height; ++y) r.to->row(int(y), r.rows->data() + y * row_bytes);
  } else {
    // Row by row, so a picture cut short costs only the rows it has.
    r.rows->assign(row_bytes, 0);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, r.rows->data(), nullptr);
      r.to->row(int(y), r.rows->data());
    }
  }
  png_read_end(png, nullptr);
  return true;
}

// libpng's structures for the length of a read, also when a callback throws.
class ReadStruct {
 public:
  explicit ReadStruct(PngMessage& error)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~ReadStruct() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  ReadStruct(const ReadStruct&) = delete;
  ReadStruct& operator=(const ReadStruct&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

}  // namespace

void read_png(std::FILE* in, const PngLimits& limits, const PngReading& reading) {
  png_byte signature[SIGNATURE_BYTES] = {};
  if (std::fread(signature, 1, SIGNATURE_BYTES, in) != SIGNATURE_BYTES ||
      png_sig_cmp(signature, 0, SIGNATURE_BYTES) != 0)
    throw PngReadError(PngReadError::Problem::NotPng, "not a PNG picture");
  std::vector<png_byte> rows;
  ChunkReader reader{in, bytes_left(in)};
  Reading r{&reader, &limits, &reading, &rows};
  PngMessage error;
  ReadStruct png(error);
  if (!png.info()) throw PngReadError(PngReadError::Problem::Damaged, "out of memory");
  if (read_all(png.png(), png.info(), r)) return;
  if (r.too_large)
    throw PngReadError(PngReadError::Problem::TooLarge,
                       "the picture is " + std::to_string(r.width) + " x " +
                           std::to_string(r.height) + " pixels, more than can be read",
                       r.width, r.height);
  throw PngReadError(PngReadError::Problem::Damaged, error.text);
}

void read_png(const std::filesystem::path& file, const PngLimits& limits,
              const PngReading& reading) {
  CFile f(std::fopen(file.c_str(), "rb"));
  if (!f) throw PngError("cannot open " + file.string());
  try {
    read_png(f.get(), limits, reading);
  } catch (const PngReadError& e) {
    throw PngReadError(e.problem(), "cannot read " + file.string() + ": " + e.what(), e.width(),
                       e.height());
  }
}

}  // namespace picture
