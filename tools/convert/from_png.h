// SPDX-License-Identifier: MIT
#pragma once
// A PNG picture onto a page or a screen, or made an icon: read into its
// levels (how far from ink towards paper), then made dots as
// picture_dots.h says.

#include "tools/convert/dots.h"
#include "tools/convert/options.h"
#include "tools/convert/picture_dots.h"

namespace convert {

// The options of the command line that say how a picture becomes dots.
PictureOptions picture_options(const ConvertOptions& o);

// A FileError when the picture cannot be read or does not fit; a
// UsageError when --at lies outside the target.
Dots dots_from_png(const ConvertOptions& o);

}  // namespace convert
