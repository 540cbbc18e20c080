// SPDX-License-Identifier: MIT
#pragma once
// A picture in one of the program's own kinds, on its way between a file
// read and a file written.

#include <optional>

#include "tools/convert/bitmap.h"
#include "tools/convert/icon_file.h"

namespace convert {

struct Dots {
  Bitmap bitmap;
  std::optional<IconRect> icon;  // for an icon
};

}  // namespace convert
