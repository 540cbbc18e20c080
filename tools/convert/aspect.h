// SPDX-License-Identifier: MIT
#pragma once
// --aspect on the way out: the dots at their true proportion with sharp
// pixels, every row repeated as often as it is taller than a dot is wide.
// A page's dots are 1/120 in wide and 1/72 in high (its rows 5/3 as high);
// a screen's, and an icon's cut from the screen, are shown twice as high as
// wide.

#include "tools/convert/bitmap.h"
#include "tools/convert/kind.h"

namespace convert {

int aspect_height(Kind kind, int height);

// Rows repeated (or left out) to reach `height`, each new row the nearest
// old one.
Bitmap stretch_rows(const Bitmap& from, int height);

inline Bitmap at_aspect(const Bitmap& dots, Kind kind) {
  return stretch_rows(dots, aspect_height(kind, dots.height));
}

}  // namespace convert
