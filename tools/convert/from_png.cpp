// SPDX-License-Identifier: MIT
#include "tools/convert/from_png.h"

#include "tools/convert/input_files.h"
#include "tools/convert/picture_dots.h"
#include "tools/convert/png_picture.h"

namespace convert {

PictureOptions picture_options(const ConvertOptions& o) {
  PictureOptions p;
  p.aspect = o.aspect;
  p.threshold = o.threshold;
  p.dither = o.dither;
  p.fit = o.fit;
  p.crop = o.crop;
  p.at = o.at;
  return p;
}

Dots dots_from_png(const ConvertOptions& o) {
  const PictureOptions p = picture_options(o);
  // A place outside the target is a usage error before any file is read.
  place_on(o.out_kind, p);
  PngPicture png = [&] {
    File f = open_input(o.in);
    return read_png(f.get(), o.ink, o.paper);
  }();
  return dots_from_picture(std::move(png.picture), png.icon_rect, o.out_kind, p);
}

}  // namespace convert
