// SPDX-License-Identifier: MIT
#pragma once
// A decoded picture onto a page or a screen, or made an icon: the reverse
// of --aspect, the place from `at`, fitted or cropped when it does not fit
// there, then the dots. vellomatic-convert reads its PNG pictures into
// levels and hands them here; the hosts that bring pictures into the PC
// (the window, the web page) do the same with pictures they decoded.

#include <optional>
#include <string>

#include "tools/convert/dither.h"
#include "tools/convert/dots.h"
#include "tools/convert/grey_picture.h"
#include "tools/convert/kind.h"

namespace convert {

constexpr int DEFAULT_THRESHOLD = 50;  // percent

struct PictureOptions {
  // The picture's pixels are square: its rows are reduced to the
  // proportions of the target's dots.
  bool aspect = false;
  std::optional<int> threshold;  // percent, 0..100; DEFAULT_THRESHOLD when not given
  Dither dither = Dither::None;
  // A picture larger than the room it has is shrunk to fit (keeping its
  // proportions) or cut to its top-left part; without either it is a
  // FileError. Neither changes a picture that fits.
  bool fit = false, crop = false;
  std::optional<Point> at;  // its top left on the target (default 0,0)
};

// Where the picture's top left goes on a target of `kind` (Page, Screen or
// Icon); a UsageError when it lies outside the target, or an icon's X is
// not a multiple of 8.
Point place_on(Kind kind, const PictureOptions& o);

// The dots of `picture` on a target of `kind`. `icon_rect` is the text of
// the rectangle an icon's PNG carries, if any: an icon made of it keeps its
// place. A FileError when the picture does not fit; a UsageError as
// place_on gives.
Dots dots_from_picture(GreyPicture picture, const std::optional<std::string>& icon_rect, Kind kind,
                       const PictureOptions& o);

}  // namespace convert
