// SPDX-License-Identifier: MIT
#include "tools/convert/png_picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csetjmp>
#include <vector>

#include "tools/convert/errors.h"

namespace convert {
namespace {

// libpng reports errors by a long jump back to the setjmp of the routine
// that called it. Those routines create nothing that needs destroying after
// their setjmp: what they fill belongs to their callers.
struct ErrorText {
  char text[200] = "";
};
void on_error(png_structp png, png_const_charp message) {
  auto* e = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(e->text, sizeof e->text, "%s", message);
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

// The level of every pair of grey and alpha bytes, the pixel laid over the
// paper first.
using LevelTable = std::array<uint8_t, 256 * 256>;

LevelTable level_table(Rgb ink, Rgb paper) {
  const int yi = luminance(ink), yp = luminance(paper);
  LevelTable table{};
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int grey = 0; grey < 256; ++grey) {
      const int y = (alpha * grey + (255 - alpha) * yp + 127) / 255;
      const int level = ((y - yi) * 255 * 2 + (yp - yi)) / ((yp - yi) * 2);
      table[std::size_t(grey * 256 + alpha)] = uint8_t(std::clamp(level, 0, 255));
    }
  return table;
}

void to_levels(const png_byte* grey_alpha, uint8_t* levels, int width, const LevelTable& table) {
  for (int x = 0; x < width; ++x, grey_alpha += 2)
    levels[x] = table[std::size_t(grey_alpha[0] * 256 + grey_alpha[1])];
}

// Reads the file for libpng and follows its chunks: a chunk that claims to
// be longer than what is left of the file is an error before libpng makes
// room for it (as it does for a text or a colour profile), so a few bytes
// can never ask for much memory.
struct ChunkReader {
  std::FILE* file;
  long long left;                // bytes of the file not read yet
  long long to_next_chunk = 0;   // bytes of the current chunk (data, checksum) still to come
};

long long bytes_left(std::FILE* f) {
  const long at = std::ftell(f);
  if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return LLONG_MAX;
  const long end = std::ftell(f);
  std::fseek(f, at, SEEK_SET);
  return end < at ? 0 : end - at;
}

void read_chunked(png_structp png, png_bytep data, std::size_t length) {
  auto* r = static_cast<ChunkReader*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, r->file) != length) png_error(png, "the file ends early");
  r->left -= static_cast<long long>(length);
  if (r->to_next_chunk == 0 && length == 8) {  // a chunk's length and type
    const long long chunk = (static_cast<long long>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]) + 4;
    if (chunk > r->left) png_error(png, "a chunk runs past the end of the file");
    r->to_next_chunk = chunk;
  } else {
    r->to_next_chunk = std::max(0LL, r->to_next_chunk - static_cast<long long>(length));
  }
}

struct Reading {
  ChunkReader* reader;
  PngPicture* out;
  const LevelTable* table;
  std::vector<png_byte>* rows;  // one row, or all of them for an interlaced picture
  bool too_large = false;
};

bool read_picture(png_structp png, png_infop info, Reading& r) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, r.reader, read_chunked);
  png_set_sig_bytes(png, 8);
  // More bounds for what libpng keeps: any one chunk's data and the count of
  // ancillary chunks.
  png_set_user_limits(png, 65535, 65535);
  png_set_chunk_malloc_max(png, PNG_CHUNK_MAX_BYTES);
  png_set_chunk_cache_max(png, 256);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if ((long long)width * height > PNG_MAX_PIXELS) {
    r.too_large = true;
    r.out->picture.width = int(width);
    r.out->picture.height = int(height);
    return false;
  }
  png_textp texts = nullptr;
  int text_count = 0;
  png_get_text(png, info, &texts, &text_count);
  for (int i = 0; i < text_count; ++i)
    if (std::string_view(texts[i].key) == ICON_RECT_KEYWORD) r.out->icon_rect = texts[i].text;
  // Every kind of picture becomes 8-bit grey with alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t row_bytes = std::size_t(width) * 2;
  if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "unexpected pixel layout");
  GreyPicture& picture = r.out->picture;
  picture.width = int(width);
  if (passes > 1) {
    r.rows->assign(row_bytes * height, 0);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, r.rows->data() + y * row_bytes, nullptr);
    picture.levels.resize(std::size_t(width) * height);
    for (png_uint_32 y = 0; y < height; ++y)
      to_levels(r.rows->data() + y * row_bytes, picture.levels.data() + std::size_t(y) * width, int(width), *r.table);
  } else {
    // Row by row, so a picture cut short costs only the rows it has.
    r.rows->assign(row_bytes, 0);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, r.rows->data(), nullptr);
      picture.levels.resize(std::size_t(width) * (y + 1));
      to_levels(r.rows->data(), picture.levels.data() + std::size_t(y) * width, int(width), *r.table);
    }
  }
  picture.height = int(height);
  png_read_end(png, nullptr);
  return true;
}

bool write_picture(png_structp png, png_infop info, std::FILE* out, const Bitmap& dots,
                   const PngLook& look, png_textp text) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(dots.width), png_uint_32(dots.height), 1,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {{look.paper.r, look.paper.g, look.paper.b},
                          {look.ink.r, look.ink.g, look.ink.b}};
  png_set_PLTE(png, info, palette, 2);
  if (look.dpi_x > 0 && look.dpi_y > 0)
    png_set_pHYs(png, info, png_uint_32(look.dpi_x * 10000 / 254), png_uint_32(look.dpi_y * 10000 / 254),
                 PNG_RESOLUTION_METER);
  if (text) png_set_text(png, info, text, 1);
  png_write_info(png, info);
  for (int y = 0; y < dots.height; ++y) png_write_row(png, dots.row(y));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

PngPicture read_png(std::FILE* in, Rgb ink, Rgb paper) {
  png_byte signature[8] = {};
  if (std::fread(signature, 1, 8, in) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    throw FileError("not a PNG picture");
  const LevelTable table = level_table(ink, paper);
  PngPicture out;
  std::vector<png_byte> rows;
  ChunkReader reader{in, bytes_left(in)};
  Reading reading{&reader, &out, &table, &rows};
  ErrorText error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && read_picture(png, info, reading);
  png_destroy_read_struct(&png, &info, nullptr);
  if (reading.too_large)
    throw FileError("the picture is " + std::to_string(out.picture.width) + " x " +
                    std::to_string(out.picture.height) +
                    " pixels, more than this tool reads (64 million pixels)");
  if (!ok) throw FileError(std::string("the PNG picture is damaged or cut short (") + error.text + ")");
  return out;
}

void write_png(std::FILE* out, const Bitmap& dots, const PngLook& look) {
  std::string key = ICON_RECT_KEYWORD, value = look.icon_rect.value_or("");
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = key.data();
  text.text = value.data();
  ErrorText error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && write_picture(png, info, out, dots, look, look.icon_rect ? &text : nullptr);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw FileError(std::string("cannot write the PNG picture (") + error.text + ")");
}

}  // namespace convert
