// SPDX-License-Identifier: MIT
#include "host/window/window.h"

namespace host {

std::unique_ptr<Window> open_window(const WindowOptions&) {
  throw WindowError("this build has no window");
}

}  // namespace host
