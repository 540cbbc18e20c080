// SPDX-License-Identifier: MIT
#pragma once
// The kinds of file a conversion reads and writes, and a place on a page
// or a screen.

namespace convert {

enum class Kind { Page, Screen, Icon, Png };

struct Point {
  int x = 0, y = 0;
};

}  // namespace convert
