// SPDX-License-Identifier: MIT
#include "tools/convert/picture_dots.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "tools/convert/errors.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace convert {
namespace {

// The height of a picture with square pixels in dots of the target: a
// page's dots are 1/120 in wide and 1/72 in high, a screen's (and an
// icon's, cut from the screen) are shown twice as high as wide.
int plain_height(Kind kind, int height) {
  return std::max(1, kind == Kind::Page ? (height * 3 + 2) / 5 : (height + 1) / 2);
}

struct Target {
  const char* name;
  int width, height;
};

Target target_of(Kind kind) {
  switch (kind) {
    case Kind::Page: return {"a page", PAGE_WIDTH, PAGE_HEIGHT};
    case Kind::Screen: return {"a screen", SCREEN_WIDTH, SCREEN_HEIGHT};
    default: return {"an icon may be", ICON_RIGHT_MAX, ICON_BOTTOM_MAX};
  }
}

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The picture made to fit the room from `at` to the target's edges, or a
// FileError when it does not and neither --fit nor --crop is given.
GreyPicture fitted(const PictureOptions& o, GreyPicture picture, const Target& t, Point at) {
  const int room_w = t.width - at.x, room_h = t.height - at.y;
  if (picture.width <= room_w && picture.height <= room_h) return picture;
  if (o.crop) return cut(picture, 0, 0, room_w, room_h);
  if (o.fit) {
    const int64_t w = picture.width, h = picture.height;
    if (w * room_h <= h * room_w) return shrink(picture, int(std::max<int64_t>(1, w * room_h / h)), room_h);
    return shrink(picture, room_w, int(std::max<int64_t>(1, h * room_w / w)));
  }
  std::string where = o.at ? ": at " + std::to_string(at.x) + "," + std::to_string(at.y) + " it runs past "
                           : ", larger than ";
  throw FileError("the picture is " + size_text(picture.width, picture.height) + " pixels" + where + t.name +
                  " (" + size_text(t.width, t.height) + "); use --fit or --crop");
}

// The rectangle an icon's PNG carries, when it still describes the picture
// and the program would load an icon of it whole.
std::optional<IconRect> own_icon_rect(const PictureOptions& o, const GreyPicture& picture,
                                      const std::optional<std::string>& text) {
  if (o.at || o.aspect || !text) return std::nullopt;
  const auto rect = parse_icon_rect(*text);
  if (!rect || rect->rows() != picture.height || rect->row_bytes() != (picture.width + 7) / 8 ||
      !loads_whole(*rect))
    return std::nullopt;
  return rect;
}

}  // namespace

Point place_on(Kind kind, const PictureOptions& o) {
  const Target t = target_of(kind);
  const Point at = o.at.value_or(Point{});
  if (at.x >= t.width || at.y >= t.height)
    throw UsageError("--at " + std::to_string(at.x) + "," + std::to_string(at.y) + " lies outside " +
                     t.name + " (" + size_text(t.width, t.height) + ")");
  if (kind == Kind::Icon && at.x % 8 != 0) throw UsageError("--at: an icon's X must be a multiple of 8");
  return at;
}

Dots dots_from_picture(GreyPicture picture, const std::optional<std::string>& icon_rect, Kind kind,
                       const PictureOptions& o) {
  const Target t = target_of(kind);
  const Point at = place_on(kind, o);
  const int percent = o.threshold.value_or(DEFAULT_THRESHOLD);
  if (kind == Kind::Icon) {
    if (const auto rect = own_icon_rect(o, picture, icon_rect)) {
      Bitmap rows(rect->row_bytes() * 8, rect->rows());
      paste(to_dots(picture, o.dither, percent), rows, 0, 0);
      return {std::move(rows), rect};
    }
  }
  if (o.aspect) picture = shrink(picture, picture.width, plain_height(kind, picture.height));
  const Bitmap dots = to_dots(fitted(o, std::move(picture), t, at), o.dither, percent);
  if (kind == Kind::Icon) {
    Bitmap rows((dots.width + 7) / 8 * 8, dots.height);
    paste(dots, rows, 0, 0);
    return {std::move(rows), icon_rect_at(at.x, at.y, dots.width, dots.height)};
  }
  Bitmap canvas(t.width, t.height);
  paste(dots, canvas, at.x, at.y);
  return {std::move(canvas), {}};
}

}  // namespace convert
