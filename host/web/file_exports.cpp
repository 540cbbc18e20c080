// SPDX-License-Identifier: MIT
// The C calls that host/web/files.js makes for the page's files list. Each
// answers with an outcome (DeskAnswer::Outcome) or a picture (null when
// there is none) and puts its text (what became of a file, or why nothing
// did) into `message`, at most `message_size` bytes with the terminating
// zero. A picture is allocated with malloc for the caller to free; `sizes`
// gets its width and height.
//
// A decoded picture comes as `width` x `height` pixels of R G B A with the
// converter's options: `fit` or `crop` a picture larger than the page,
// `aspect` for square pixels, `dither` 0 none (then `threshold` in
// percent), 1 ordered, 2 error diffusion.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "host/transfer/arrival.h"
#include "host/transfer/picture_page.h"
#include "host/web/desk_on_page.h"
#include "host/web/file_desk.h"
#include "host/web/file_pictures.h"

namespace host::web {
namespace {

EM_JS(void, js_set_desk, (void* desk), { velloFiles.setDesk(desk); });

}  // namespace

DeskOnPage::DeskOnPage(FileDesk& desk) { js_set_desk(&desk); }
DeskOnPage::~DeskOnPage() { js_set_desk(nullptr); }

}  // namespace host::web

namespace {

using host::web::CanvasPicture;
using host::web::DeskAnswer;
using host::web::FileDesk;

void put_text(const std::string& text, char* message, int message_size) {
  if (message_size <= 0) return;
  const std::size_t n = std::min(text.size(), std::size_t(message_size - 1));
  std::memcpy(message, text.data(), n);
  message[n] = '\0';
}

int answer(const DeskAnswer& a, char* message, int message_size) {
  put_text(a.text, message, message_size);
  return a.outcome;
}

uint32_t* handed_over(const CanvasPicture& p, int32_t* sizes) {
  const std::size_t bytes = p.pixels.size() * sizeof(uint32_t);
  auto* out = static_cast<uint32_t*>(std::malloc(std::max<std::size_t>(bytes, 1)));
  if (!out) return nullptr;
  std::memcpy(out, p.pixels.data(), bytes);
  sizes[0] = p.width;
  sizes[1] = p.height;
  return out;
}

// A picture made by `make`, or null with the reason in `message`.
template <class Make>
uint32_t* picture(Make make, int32_t* sizes, char* message, int message_size) {
  try {
    uint32_t* out = handed_over(make(), sizes);
    put_text(out ? "" : "not enough memory for the picture", message, message_size);
    return out;
  } catch (const std::exception& e) {
    put_text(e.what(), message, message_size);
    return nullptr;
  }
}

struct DecodedPicture {
  transfer::Raster raster;
  convert::PictureOptions options;
};

DecodedPicture decoded(const uint8_t* rgba, int width, int height, int fit, int crop, int aspect, int threshold,
                       int dither) {
  static constexpr convert::Dither DITHERS[] = {convert::Dither::None, convert::Dither::Bayer,
                                                convert::Dither::Floyd};
  DecodedPicture d;
  const std::size_t pixels = width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
  d.raster = {std::max(width, 0), std::max(height, 0), convert::PixelLayout::Rgba, {rgba, pixels * 4}};
  d.options.fit = fit != 0;
  d.options.crop = crop != 0;
  d.options.aspect = aspect != 0;
  d.options.dither = DITHERS[std::clamp(dither, 0, 2)];
  if (d.options.dither == convert::Dither::None) d.options.threshold = threshold;
  return d;
}

}  // namespace

extern "C" {

// The largest file the page brings in: a larger one is refused before its
// bytes are read.
EMSCRIPTEN_KEEPALIVE double vello_files_max_bytes() { return double(transfer::FILE_MAX_BYTES); }

EMSCRIPTEN_KEEPALIVE int vello_files_bring_in(FileDesk* desk, const char* name, const uint8_t* bytes, int size,
                                              char* message, int message_size) {
  return answer(desk->bring_in(name, {bytes, std::size_t(std::max(size, 0))}), message, message_size);
}

EMSCRIPTEN_KEEPALIVE int vello_files_bring_in_picture(FileDesk* desk, const char* name, const uint8_t* rgba,
                                                      int width, int height, int fit, int crop, int aspect,
                                                      int threshold, int dither, char* message,
                                                      int message_size) {
  const DecodedPicture d = decoded(rgba, width, height, fit, crop, aspect, threshold, dither);
  return answer(desk->bring_in_picture(name, d.raster, d.options), message, message_size);
}

EMSCRIPTEN_KEEPALIVE int vello_files_remove(FileDesk* desk, const char* path, char* message, int message_size) {
  return answer(desk->remove(path), message, message_size);
}

EMSCRIPTEN_KEEPALIVE int vello_files_rename(FileDesk* desk, const char* path, const char* name, char* message,
                                            int message_size) {
  return answer(desk->rename(path, name), message, message_size);
}

// The page a decoded picture makes, for the dialog's preview.
EMSCRIPTEN_KEEPALIVE uint32_t* vello_picture_preview(const uint8_t* rgba, int width, int height, int fit, int crop,
                                                     int aspect, int threshold, int dither, int32_t* sizes,
                                                     char* message, int message_size) {
  const DecodedPicture d = decoded(rgba, width, height, fit, crop, aspect, threshold, dither);
  return picture([&] { return host::web::canvas_picture(transfer::picture_page(d.raster, d.options),
                                                        convert::Kind::Page, false); },
                 sizes, message, message_size);
}

EMSCRIPTEN_KEEPALIVE uint32_t* vello_file_picture(const char* file, int aspect, int32_t* sizes, char* message,
                                                  int message_size) {
  return picture([&] { return host::web::file_picture(file, aspect != 0); }, sizes, message, message_size);
}

EMSCRIPTEN_KEEPALIVE uint32_t* vello_screen_picture(FileDesk* desk, int aspect, int32_t* sizes, char* message,
                                                    int message_size) {
  return picture([&] { return desk->screen(aspect != 0); }, sizes, message, message_size);
}

}  // extern "C"
