// SPDX-License-Identifier: MIT
#pragma once
// A PNG picture onto a page or a screen, or made an icon: its levels
// (how far from ink towards paper), the reverse of --aspect, the place
// from --at, --fit or --crop when it does not fit there, then the dots.

#include "tools/convert/dots.h"
#include "tools/convert/options.h"

namespace convert {

// A FileError when the picture cannot be read or does not fit; a
// UsageError when --at lies outside the target.
Dots dots_from_png(const ConvertOptions& o);

}  // namespace convert
