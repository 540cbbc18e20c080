// SPDX-License-Identifier: MIT
#include "host/transfer/dropped_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/transfer/arrival.h"
#include "picture/c_file.h"
#include "picture/png_reader.h"

namespace transfer {
namespace {

// The most bytes one chunk other than the picture data may hold, as for
// vellomatic-convert.
constexpr std::size_t PNG_CHUNK_MAX_BYTES = 4 * 1024 * 1024;

// At most FILE_MAX_BYTES of the file, or a TransferError.
std::vector<uint8_t> read_whole(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw TransferError("it is a folder; drop the files in it instead");
  picture::CFile f(std::fopen(file.c_str(), "rb"));
  if (!f) throw TransferError(std::string("cannot read it: ") + std::strerror(errno));
  std::vector<uint8_t> bytes(FILE_MAX_BYTES + 1);
  const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f.get());
  if (std::ferror(f.get())) throw TransferError(std::string("cannot read it: ") + std::strerror(errno));
  if (n > FILE_MAX_BYTES) throw TransferError("it is larger than 32 MB, more than a drive of the PC takes");
  bytes.resize(n);
  return bytes;
}

// The PNG's pixels as grey and alpha pairs, from the bytes read.
std::vector<uint8_t> decoded(std::vector<uint8_t>& png, int& width, int& height) {
  std::vector<uint8_t> pixels;
  picture::PngReading reading;
  reading.header = [&](const picture::PngHeader& h) {
    width = h.width;
    height = 0;
  };
  reading.row = [&](int y, const uint8_t* grey_alpha) {
    pixels.insert(pixels.end(), grey_alpha, grey_alpha + std::size_t(width) * 2);
    height = y + 1;
  };
  picture::CFile in(::fmemopen(png.data(), png.size(), "rb"));
  if (!in) throw TransferError(std::string("cannot read it: ") + std::strerror(errno));
  try {
    picture::read_png(in.get(), picture::PngLimits{PICTURE_MAX_PIXELS, PNG_CHUNK_MAX_BYTES}, reading);
  } catch (const picture::PngError& e) {
    throw TransferError(std::string("the PNG picture cannot be read (") + e.what() + ")");
  }
  return pixels;
}

Arrival bring_in(pc::dos::Dos& dos, char letter, const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  std::vector<uint8_t> bytes = read_whole(file);
  if (kind_of(name, bytes) != FileKind::Png) return bring_in_file(dos, letter, name, bytes);
  int width = 0, height = 0;
  const std::vector<uint8_t> pixels = decoded(bytes, width, height);
  convert::PictureOptions options;
  options.fit = true;
  return bring_in_picture(dos, letter, name, {width, height, convert::PixelLayout::GreyAlpha, pixels}, options);
}

}  // namespace

Dropped bring_in_dropped(pc::dos::Dos& dos, char letter, const std::filesystem::path& file) {
  try {
    const Arrival a = bring_in(dos, letter, file);
    return {letter, true, a.name, arrival_note(a)};
  } catch (const TransferError& e) {
    return {letter, false, {}, file.filename().string() + " did not arrive: " + e.what()};
  }
}

}  // namespace transfer
