// SPDX-License-Identifier: MIT
#include "picture/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <system_error>

#include "picture/new_file.h"
#include "picture/png_messages.h"

namespace picture {
namespace {

// Drives libpng to turn caller-filled rows into a PNG. The path overload opens a NewFile and hands
// its stream to the stream overload, which creates the libpng structs, the text array and one
// reused row buffer, then lets write_all emit header, rows and trailer. Those objects belong to
// the stream overload because a libpng error jumps out of write_all; it frees the structs after
// success and libpng failure alike, before it throws.
struct Layout {
  int depth, colour;
};

Layout layout(PngPixels pixels) {
  switch (pixels) {
    case PngPixels::Grey1: return {1, PNG_COLOR_TYPE_GRAY};
    case PngPixels::Grey8: return {8, PNG_COLOR_TYPE_GRAY};
    case PngPixels::Rgb8: return {8, PNG_COLOR_TYPE_RGB};
    case PngPixels::Palette1: return {1, PNG_COLOR_TYPE_PALETTE};
  }
  return {8, PNG_COLOR_TYPE_GRAY};
}

void set_format(png_structp png, png_infop info, const PngFormat& f, std::vector<png_text>& texts) {
  const Layout l = layout(f.pixels);
  // The header is set first because libpng checks the palette length against its bit depth: depth
  // 1 allows two entries.
  png_set_IHDR(png, info, png_uint_32(f.width), png_uint_32(f.height), l.depth, l.colour,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (f.pixels == PngPixels::Palette1) {
    png_color palette[2];
    for (int i = 0; i < 2; ++i) palette[i] = {f.palette[i].r, f.palette[i].g, f.palette[i].b};
    png_set_PLTE(png, info, palette, 2);
  }
  if (f.pixels_per_metre_x > 0 && f.pixels_per_metre_y > 0)
    png_set_pHYs(png, info, f.pixels_per_metre_x, f.pixels_per_metre_y, PNG_RESOLUTION_METER);
  if (f.compression >= 0) png_set_compression_level(png, f.compression);
  if (!texts.empty()) png_set_text(png, info, texts.data(), int(texts.size()));
}

// libpng reports errors by a long jump back here; nothing between the
// setjmp and the library calls needs destroying (the caller owns them all).
bool write_all(png_structp png, png_infop info, std::FILE* out, const PngFormat& format,
               std::vector<png_text>& texts, const PngRows& rows, std::vector<uint8_t>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, out);
  set_format(png, info, format, texts);
  // Texts, palette and physical size go out here, ahead of the first row, so set_format must have
  // run by now.
  png_write_info(png, info);
  for (int y = 0; y < format.height; ++y) {
    rows(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

// libpng takes the texts as C strings it does not change.
std::vector<png_text> png_texts(const PngFormat& format) {
  std::vector<png_text> texts;
  for (const PngText& t : format.texts) {
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    // Key and text point into the format's own strings, so the format must stay alive and
    // unchanged until libpng has taken them.
    text.key = const_cast<char*>(t.key.c_str());
    text.text = const_cast<char*>(t.text.c_str());
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

// One-bit rows round up to whole bytes: a width of 10 gives (10 + 7) / 8 = 2. Widening to size_t
// first keeps width * 3 out of int arithmetic.
size_t png_row_bytes(const PngFormat& format) {
  const size_t width = size_t(format.width);
  switch (format.pixels) {
    case PngPixels::Grey1:
    case PngPixels::Palette1: return (width + 7) / 8;
    case PngPixels::Grey8: return width;
    case PngPixels::Rgb8: return width * 3;
  }
  return width;
}

void write_png(std::FILE* out, const PngFormat& format, const PngRows& rows) {
  PngMessage error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_text> texts = png_texts(format);
  std::vector<uint8_t> row(png_row_bytes(format));
  const bool made = info != nullptr;
  const bool ok = made && write_all(png, info, out, format, texts, rows, row);
  png_destroy_write_struct(&png, made ? &info : nullptr);
  if (!ok) throw PngError(made ? error.text : "out of memory");
  // Stdio may hold bytes back until this flush, so a full disk can show up only here, after libpng
  // has finished without an error.
  if (std::fflush(out) != 0 || std::ferror(out))
    throw PngError(std::system_category().message(errno));
}

void write_png(const std::filesystem::path& file, const PngFormat& format, const PngRows& rows) {
  const std::string what = "cannot write " + file.string() + ": ";
  try {
    NewFile out(file);
    write_png(out.file(), format, rows);
    out.place();
  } catch (const PngError& e) {
    throw PngError(what + e.what());
  } catch (const std::system_error& e) {
    throw PngError(what + e.code().message());
  }
}

}  // namespace picture
